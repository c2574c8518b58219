// Feeds arbitrary bytes to the scene loader as a scene file, with every
// component type of the game registered (characters, mechanisms, HUD,
// physics ...) and the game's own assets and prefabs. A bad file must end in
// exactly one SceneDataError; a file that loads must come up, run a few
// frames (physics steps included) and go down. Anything else escaping, a
// crash, an abort, a leak or undefined behaviour is a finding.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/type_registration.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/managers/managers.hpp"
#include "scene_test_types.hpp"
#include "tween/tween.hpp"

namespace {

std::filesystem::path& DataFolder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveDataFolder() {
  std::error_code ec;
  if (!DataFolder().empty()) std::filesystem::remove_all(DataFolder(), ec);
}

engine::io::SceneLoader& Loader() {
  static engine::io::SceneLoader* loader = [] {
    // The services the game's behaviours start keep their files here, never
    // in the player's data folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "tdq-fuzz-scene-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) DataFolder() = pattern;
    std::atexit(RemoveDataFolder);
    engine::io::SetDataDirectory(DataFolder());
    app::RegisterAllTypes();
    scene_test::RegisterSceneTestTypes();
    const std::filesystem::path assets = std::filesystem::path(TDQ_SOURCE_DIR) / "assets";
    engine::io::InstallSceneLoader(assets);
    auto* l = new engine::io::SceneLoader(assets);
    // Small budgets keep each input fast; the limits themselves are what
    // is being exercised.
    l->limits.maxObjects = 2000;
    return l;
  }();
  return *loader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::io::SceneLoader& loader = Loader();
  engine::log::Capture quiet;  // the errors and warnings are expected
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto loaded = loader.LoadText(text, "fuzz.json", "fuzz", 0);
    // A scene that loads must also come up, run and go down cleanly.
    engine::Runtime::Instance().SetSceneFactory(
        [&loaded](const std::string&, int) { return std::move(loaded.scene); });
    engine::Runtime::Instance().LoadSceneNow("fuzz");
    for (int frame = 0; frame < 4; ++frame) engine::Runtime::Instance().Frame(1.0 / 60);
  } catch (const engine::SceneDataError&) {
    // The expected outcome for almost every input.
  }
  engine::Runtime::Reset();
  Assets::Scripts::Managers::Managers::ResetForTests();
  Tweening::Tween::ResetForTests();
  scene_test::CreatedLog().clear();
  return 0;
}
