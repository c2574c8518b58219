#pragma once
// assets/build.json: the scenes in build order (index 0 is the first scene
// the game shows) and the project's own layer names.
//
//   {"scenes": ["Splash", "SeletorFasesMundial", "labFase01"],
//    "layers": {"Characters": 13}}

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/layer_table.hpp"

namespace engine::io {

class BuildList {
 public:
  std::vector<std::string> scenes;
  std::vector<std::pair<std::string, int>> layers;

  // Throw SceneDataError naming `display`.
  static BuildList Read(const std::filesystem::path& file, const std::string& display);
  static BuildList Parse(const nlohmann::ordered_json& document, const std::string& display);
  // Adds the layers to `table`; throws SceneDataError on a clash.
  void ApplyLayers(LayerTable& table, const std::string& display) const;
};

}  // namespace engine::io
