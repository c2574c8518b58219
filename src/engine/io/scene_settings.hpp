#pragma once
// A scene file's optional "settings": the world's gravity and which layers
// collide. The loader only reads them; the physics layer applies them when
// the scene is loaded (see SceneSettingsRegistry).
//
//   "settings": {
//     "gravity": [0, -9.81],
//     "ignoreCollisions": [["players", "players"], ["Ignore Raycast", "Ignore Raycast"]]
//   }

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/io/layer_table.hpp"

namespace engine::io {

struct SceneSettings {
  std::optional<Vector2> gravity;  // none: the physics layer's default
  // collisionMasks[a] has bit b set when layers a and b collide; every layer
  // collides with every other unless the file says otherwise.
  std::array<std::uint32_t, LayerTable::kLayerCount> collisionMasks;

  SceneSettings() { collisionMasks.fill(0xFFFFFFFFu); }
  bool Collides(int a, int b) const;
  void IgnoreCollision(int a, int b, bool ignore = true);

  // Throws SceneDataError naming `file`.
  static SceneSettings Read(const nlohmann::ordered_json& settings, const LayerTable& layers, const std::string& file);
};

}  // namespace engine::io
