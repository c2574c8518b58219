/*
 * Runs the level checks over a scene in two settings: as a command that loads one scene by name
 * and returns an exit code, and as a logger for a scene the caller already holds. The command
 * registers types and checks first, then finds the assets folder, installs the loader and sprite
 * root, and only then loads the scene.
 */
#include "app/scene_check_run.hpp"

#include <algorithm>
#include <ostream>
#include <vector>

#include "app/type_registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/assets_directory.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/sprite_assets.hpp"
#include "levelcheck/level_checks.hpp"
#include "levelcheck/scene_check_registry.hpp"

namespace app {

int RunSceneCheck(const Options& options, std::ostream& out, std::ostream& err) {
  RegisterAllTypes();
  levelcheck::RegisterLevelChecks();
  std::vector<const char*> args;
  // The pointer borrows from `options`, which outlives the search.
  if (!options.assetsDir.empty()) args = {"--assets", options.assetsDir.c_str()};
  std::string error;
  auto assets = engine::io::AssetsDirectory::Find(args, &error);
  if (!assets) {
    err << "No assets folder found: " << error << "\n";
    return 2;
  }
  const std::string& name = options.checkScene;
  try {
    engine::io::InstallSceneLoader(*assets);
    engine::SpriteAssets::Instance().SetRoot(*assets);
    const auto& list = engine::Runtime::Instance().buildList();
    const auto at = std::find(list.begin(), list.end(), name);
    // The position in the build list, so the third entry gives 2. A scene outside the list is
    // still loaded, with -1.
    const int index = at == list.end() ? -1 : static_cast<int>(at - list.begin());
    engine::io::SceneLoader loader(*assets);
    engine::io::LoadedScene loaded = loader.Load(name, index);
    const std::string display = loader.Display("scenes/" + name + ".json");
    const std::vector<levelcheck::SceneWarning> warnings = levelcheck::CheckScene(*loaded.scene);
    for (const auto& w : warnings) out << display << ": " << w.Text() << "\n";
    if (warnings.empty()) out << display << ": no warnings\n";
    return warnings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    // A standard exception from the set-up, the load or the check itself ends up here and counts
    // as a failure, not as a warning.
    err << e.what() << "\n";
    return 2;
  }
}

void LogSceneWarnings(const engine::Scene& scene, const std::string& display) {
  levelcheck::RegisterLevelChecks();
  for (const auto& w : levelcheck::CheckScene(scene)) engine::log::Warning("{}: {}", display, w.Text());
}

}  // namespace app
