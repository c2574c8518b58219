#pragma once
// Layer names and their numbers (0..31). Scene data may give a layer by
// name or number; the physics and input layers ask for masks by name. The
// engine's built-in layers and the game's own (8 and up) are the defaults;
// assets/build.json may add more in its "layers" section.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  // The default table: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
  // "Water" 4, "UI" 5, "players" 8, "HUD" 9, "TOPHUD" 10, "Collisions" 11,
  // "Ground" 12.
  LayerTable();

  // The table the loader and the engine layers use (process-wide; set from
  // assets/build.json by InstallSceneLoader).
  static LayerTable& Current();

  // Names a layer. False when the number is out of range, or the name or the
  // number is already taken by another layer.
  bool Define(std::string name, int layer);
  std::optional<int> Find(std::string_view name) const;
  // Empty for an unnamed layer.
  std::string NameOf(int layer) const;
  // A mask with the bits of the named layers; unknown names are skipped.
  std::uint32_t Mask(std::initializer_list<std::string_view> names) const;
  const std::map<std::string, int, std::less<>>& names() const { return byName_; }

 private:
  std::map<std::string, int, std::less<>> byName_;
  std::array<std::string, kLayerCount> byNumber_;
};

}  // namespace engine::io
