#pragma once
// The back key's hook: an action that the back key runs instead of its
// usual handling (toggling the pause menu) while one is set. A tutorial
// panel sets it to close itself; the pause menu runs it (Run) and toggles
// itself only when no hook is set.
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
