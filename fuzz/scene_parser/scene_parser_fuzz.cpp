// Feeds arbitrary bytes to the scene loader as a scene file. A bad file must
// end in exactly one SceneDataError; anything else escaping, a crash, a leak
// or undefined behaviour is a finding. Prefabs come from the test fixtures,
// so instances, overrides and cycles are reached too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/scene_loader.hpp"
#include "scene_test_types.hpp"

namespace {

engine::io::SceneLoader& Loader() {
  static engine::io::SceneLoader* loader = [] {
    scene_test::RegisterSceneTestTypes();
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    auto* l = new engine::io::SceneLoader(std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures");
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
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto loaded = loader.LoadText(text, "fuzz.json", "fuzz", 0);
    // A scene that loads must also come up and go down cleanly.
    engine::Runtime::Instance().SetSceneFactory(
        [&loaded](const std::string&, int) { return std::move(loaded.scene); });
    engine::Runtime::Instance().LoadSceneNow("fuzz");
    engine::Runtime::Instance().Frame(1.0 / 60);
    engine::Runtime::Reset();
    scene_test::CreatedLog().clear();
  } catch (const engine::SceneDataError&) {
    // The expected outcome for almost every input.
  }
  return 0;
}
