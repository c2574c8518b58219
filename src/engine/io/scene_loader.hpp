#pragma once
// Loads scene files (assets/scenes/NAME.json) into scenes that are not live
// yet; the runtime activates them. A bad file throws one SceneDataError
// naming the file, object, component and field, and leaves nothing behind.
//
// The game installs the loader once at start-up:
//   engine::io::InstallSceneLoader(*engine::io::AssetsDirectory::Find(args));
//   engine::Runtime::Instance().LoadSceneNow(buildList[0]);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/prefab_files.hpp"
#include "engine/io/scene_builder.hpp"
#include "engine/io/scene_document.hpp"
#include "engine/io/scene_settings.hpp"

namespace engine::io {

struct LoadedScene {
  std::unique_ptr<Scene> scene;
  SceneSettings settings;
};

class SceneLoader {
 public:
  explicit SceneLoader(std::filesystem::path assets, LayerTable layers = LayerTable::Current());

  LoadedScene Load(const std::string& name, int buildIndex) const;
  // A scene from text: `display` names it in errors. Prefabs come from
  // assets/resources as usual.
  LoadedScene LoadText(std::string_view text, const std::string& display, const std::string& name,
                       int buildIndex) const;

  const std::filesystem::path& assets() const { return assets_; }
  // What errors call a file under the assets folder: "assets/scenes/lab.json".
  std::string Display(const std::string& relative) const;

  SceneBuilder::Limits limits;

 private:
  LoadedScene Build(const SceneDocument& document, const std::string& display, const std::string& name,
                    int buildIndex) const;

  std::filesystem::path assets_;
  LayerTable layers_;
  // The prefab files read so far, kept for the next load (loads run one at
  // a time, on the thread that starts them).
  mutable PrefabFiles prefabs_;
};

// Called with each scene the installed loader has built, before it starts,
// and the name errors give its file ("assets/scenes/lab.json").
using LoadedSceneHook = std::function<void(const Scene& scene, const std::string& display)>;

// Reads assets/build.json (scene order and layer names), points Resources
// at the folder, and installs the loader as the runtime's scene factory.
// Throws SceneDataError when build.json is missing or bad.
void InstallSceneLoader(const std::filesystem::path& assets, LoadedSceneHook afterLoad = {});

}  // namespace engine::io
