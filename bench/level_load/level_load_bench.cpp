// Each world's largest level, as it ships: its load (the scene file read
// and built with the shipped prefabs) and a frame of it (the game started
// headless in it, past its first seconds). The level is chosen when the
// benchmark runs, the largest file of "labFase*", "esgotoFase*" and
// "aeroFase*" in assets/scenes, so it follows the levels as they are added.
// Beside the goals the engine holds itself to: loading at 5 us an object
// (2,000 objects in 10 ms; "load_vs_goal" below 1 is within it) and a frame
// well inside the 16.7 ms of 60 frames a second ("budget_share", the part
// of it one frame takes).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "../../tests/support/game_process.hpp"
#include "app/game_app.hpp"
#include "app/type_registration.hpp"
#include "engine/core/log.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(TDQ_SOURCE_DIR) / "assets";

// The largest scene whose name starts with `prefix`, or "" when the world
// has none yet.
std::string LargestLevel(const std::string& prefix) {
  std::string best;
  std::uintmax_t bestSize = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem.rfind(prefix, 0) != 0) continue;
    const std::uintmax_t size = entry.file_size();
    if (size > bestSize || (size == bestSize && stem < best)) best = stem, bestSize = size;
  }
  return best;
}

void BM_LoadLevel(benchmark::State& state, const std::string& scene) {
  test_support::ResetGameProcessState();
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  app::RegisterAllTypes();
  engine::io::InstallSceneLoader(kAssets);
  engine::io::SceneLoader loader(kAssets);
  std::size_t objects = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto loaded = loader.Load(scene, -1);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    objects = loaded.scene->objectCount();
    benchmark::DoNotOptimize(loaded.scene.get());
  }
  const double perObject = seconds / static_cast<double>(state.iterations()) / static_cast<double>(objects);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["us_per_object"] = perObject * 1e6;
  state.counters["load_vs_goal"] = perObject / 5e-6;
  test_support::ResetGameProcessState();
}

void BM_LevelFrame(benchmark::State& state, const std::string& scene) {
  test_support::ResetGameProcessState();
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("tdq-bench-level-" + std::to_string(::getpid()));
  app::Options options;
  options.headless = true;
  options.scene = scene;
  options.assetsDir = kAssets.string();
  options.dataDir = data.string();
  {
    app::GameApp game(options);
    if (!game.Start()) {
      state.SkipWithError(("the game did not start in " + scene).c_str());
    } else {
      for (int f = 0; f < 180; ++f) game.Step();  // past the title and the first moves
      double seconds = 0;
      for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
      state.counters["budget_share"] = seconds / static_cast<double>(state.iterations()) * 60;
    }
  }
  test_support::ResetGameProcessState();
  engine::io::ResetDataDirectory();
  std::filesystem::remove_all(data);
}

const bool registered = [] {
  for (const char* world : {"labFase", "esgotoFase", "aeroFase"}) {
    const std::string scene = LargestLevel(world);
    if (scene.empty()) continue;
    benchmark::RegisterBenchmark(("BM_LoadLevel/" + scene).c_str(), BM_LoadLevel, scene)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + scene).c_str(), BM_LevelFrame, scene)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
