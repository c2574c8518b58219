/*
 * Turns a scene name or a text into a scene with its settings. Load and LoadText parse first, then
 * share Build, which returns both parts or tears the scene down and throws. InstallSceneLoader
 * puts one loader behind the runtime's scene factory, which hands over the scene and files its
 * settings in a registry.
 */
#include "engine/io/scene_loader.hpp"

#include <new>

#include "engine/core/runtime.hpp"
#include "engine/core/asset_path.hpp"
#include "engine/io/build_list.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/scene_settings_registry.hpp"

namespace engine::io {

// Display reads assets_, so assets_ must stay declared before prefabs_.
SceneLoader::SceneLoader(std::filesystem::path assets, LayerTable layers)
    : assets_(std::move(assets)), layers_(std::move(layers)),
      prefabs_(assets_ / "resources", Display("resources")) {}

std::string SceneLoader::Display(const std::string& relative) const {
  std::filesystem::path folder = assets_.lexically_normal();
  std::string name = folder.filename().string();
  // A folder written with a closing slash has an empty filename: "game/assets/" takes "assets"
  // from its parent path.
  if (name.empty()) name = folder.parent_path().filename().string();
  return (name.empty() ? std::string("assets") : name) + "/" + relative;
}

LoadedScene SceneLoader::Load(const std::string& name, int buildIndex) const {
  if (auto problem = AssetPath::Problem(name)) throw SceneDataError("Scene '" + name + "': " + *problem);
  std::string relative = "scenes/" + name + ".json";
  std::string display = Display(relative);
  auto document = SceneDocument::Read(AssetPath::Join(assets_ / "scenes", name, ".json"), display);
  return Build(document, display, name, buildIndex);
}

LoadedScene SceneLoader::LoadText(std::string_view text, const std::string& display, const std::string& name,
                                  int buildIndex) const {
  return Build(SceneDocument::Parse(text, display), display, name, buildIndex);
}

LoadedScene SceneLoader::Build(const SceneDocument& document, const std::string& display,
                               const std::string& name, int buildIndex) const {
  LoadedScene out;
  const SceneValue root = document.root();
  // Called for its throw alone; the result is dropped. A misshapen document thus fails before a
  // scene exists.
  SceneBuilder::ObjectsOf(root, display);  // the document's shape first
  if (auto it = root.find("settings")) out.settings = SceneSettings::Read(it->ToOrdered(), layers_, display);
  out.scene = std::make_unique<Scene>(name, buildIndex);
  try {
    prefabs_.BeginLoad();
    SceneBuilder builder(*out.scene, layers_, prefabs_, limits);
    builder.BuildScene(root, display);
  } catch (...) {
    // Nothing of a failed load survives: engine components hear that they
    // are detached, then everything is freed.
    out.scene->Teardown();
    // Rethrown to sort it by type. A SceneDataError already names its place and passes unchanged;
    // bad_alloc must be caught before std::exception, its base.
    try {
      throw;
    } catch (const SceneDataError&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw SceneDataError(display + ": out of memory while building the scene");
    } catch (const std::exception& e) {
      throw SceneDataError(display + ": " + e.what());
    }
  }
  return out;
}

void InstallSceneLoader(const std::filesystem::path& assets, LoadedSceneHook afterLoad) {
  // Only lends its Display: it copied the layer table before the names from build.json were
  // applied.
  SceneLoader probe(assets);
  std::string display = probe.Display("build.json");
  BuildList list = BuildList::Read(assets / "build.json", display);
  LayerTable& layers = LayerTable::Current();
  list.ApplyLayers(layers, display);
  Resources::SetRoot(assets);
  Runtime& rt = Runtime::Instance();
  rt.SetBuildList(list.scenes);
  // The loader copies the table, so ApplyLayers has to come first. Copies of the factory share
  // this one loader and its prefab files.
  auto loader = std::make_shared<SceneLoader>(assets, layers);
  rt.SetSceneFactory([loader, afterLoad](const std::string& name, int buildIndex) -> std::unique_ptr<Scene> {
    LoadedScene loaded;
    try {
      loaded = loader->Load(name, buildIndex);
    } catch (const SceneDataError& e) {
      throw SceneLoadError(e.what());
    }
    // The hook runs before the settings are stored; if it throws, they never are and the scene is
    // freed.
    if (afterLoad) afterLoad(*loaded.scene, loader->Display("scenes/" + name + ".json"));
    Runtime::Instance().GetSystem<SceneSettingsRegistry>().Put(*loaded.scene, loaded.settings);
    return std::move(loaded.scene);
  });
}

}  // namespace engine::io
