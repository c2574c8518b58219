#pragma once
// The back key's hook: an action that the back key runs instead of its
// usual handling (opening the pause menu) while one is set. A tutorial
// panel sets it to close itself. The pause menu reads it; until the pause
// menu is in the game nothing else does, and the back key runs the hook
// only where a caller asks for it (Run).
//
// The action belongs to an owner object: once the owner is gone (its scene
// unloaded) the hook reads as unset, so the back key never calls into a
// destroyed object.

#include <functional>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

class ReturnKeyCallback {
 public:
  static void Set(engine::Object& owner, std::function<void()> action);
  static void Clear();
  // Clears the hook only when `owner` set it (another panel's stays).
  static void ClearIfOwnedBy(const engine::Object& owner);
  static bool IsSet();
  static bool IsOwnedBy(const engine::Object& owner);
  // Runs the action when one is set; whether it ran.
  static bool Run();
};
