#pragma once
// Assets loaded by path under assets/resources/: prefabs ("HUD/Trofeu" is
// assets/resources/HUD/Trofeu.json) become template objects in the
// runtime's template scene, which never runs anything; the game copies them
// with engine::Instantiate. Text assets are read as UTF-8.
//
//   engine::Ref<engine::GameObject> trophy = engine::io::Resources::Load("HUD/Trofeu");
//   if (trophy) engine::Instantiate(*trophy, &hud.transform());

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine::io {

class Resources {
 public:
  // The assets folder (InstallSceneLoader sets it; by default the one
  // AssetsDirectory finds). Forgets what was loaded.
  static void SetRoot(std::filesystem::path assets);
  static std::filesystem::path Root();

  // The prefab's template, loaded once per runtime. Null, with one error
  // logged, when there is no such prefab or its file is bad.
  static Ref<GameObject> Load(const std::string& path);
  // The same, throwing SceneDataError instead of logging.
  static Ref<GameObject> LoadOrThrow(const std::string& path);
  // Every prefab directly in the folder, in order of file name. A bad one
  // is logged and left out; a missing folder gives an empty list.
  static std::vector<Ref<GameObject>> LoadAll(const std::string& folder);

  // A text asset: the file at the path, else with .txt, .ini, .json, .xml,
  // .csv or .bytes added. A byte-order mark is honoured (UTF-16 and UTF-32
  // are converted). None, with an error logged, when there is none.
  static std::optional<std::string> LoadText(const std::string& path);

  // Forgets the templates (they stay in the template scene until reset).
  static void ClearCache();
};

}  // namespace engine::io
