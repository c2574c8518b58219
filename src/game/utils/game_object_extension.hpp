#pragma once
// The direct child of a scene object by its exact name (the engine's look-up
// by name, which also takes a path "A/B"), as a scene object.

#include <string_view>

#include "engine/core/game_object.hpp"

namespace Assets::Scripts::Utils {

class GameObjectExtension {
 public:
  GameObjectExtension() = delete;

  // Null when there is none. Valid for the current call.
  static engine::GameObject* FindChild(const engine::GameObject& gameObject, std::string_view name);
};

}  // namespace Assets::Scripts::Utils
