// Loading a level-sized scene: groups of 100 objects in a few levels of
// nesting, each with a behaviour of numbers, a vector, a colour and a
// reference by path, the last tenth instancing a small prefab with
// overrides; at 500, 2,000 and 8,000 objects, and the cost per object at
// 8,000 beside that at 500, measured in one run (1.0 is linear).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../support/interleaved.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/io/scene_document.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

class BenchMover : public engine::Behaviour {
 public:
  float Speed = 0;
  int Steps = 0;
  std::string Label;
  engine::Vector3 Offset;
  engine::Color Tint;
  engine::Ref<engine::GameObject> Target;
  std::vector<int> Path;
};

void RegisterBenchTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = engine::TypeRegistry::Instance();
  engine::RegisterCoreTypes(r);
  engine::Register<BenchMover, engine::Behaviour>(r, "BenchMover")
      .Field("Speed", &BenchMover::Speed)
      .Field("Steps", &BenchMover::Steps)
      .Field("Label", &BenchMover::Label)
      .Field("Offset", &BenchMover::Offset)
      .Field("Tint", &BenchMover::Tint)
      .Field("Target", &BenchMover::Target)
      .Field("Path", &BenchMover::Path);
}

std::string Mover(int i, const std::string& target) {
  return R"({"type": "BenchMover", "fields": {"Speed": )" + std::to_string(i % 7) + R"(.5, "Steps": )" +
         std::to_string(i) + R"(, "Label": "item )" + std::to_string(i) +
         R"(", "Offset": [1, 2, 3], "Tint": "#336699", "Target": ")" + target + R"(", "Path": [1, 2, 3, 4]}})";
}

// Groups of 100 objects: the group, 8 rows of 10 objects (each row an
// object too), and a row of 5 prefab instances of 2 objects each.
std::string GenerateScene(int groups, int& objects) {
  std::string s = R"({"objects": [)";
  objects = 0;
  for (int g = 0; g < groups; ++g) {
    std::string group = "G" + std::to_string(g);
    s += std::string(g ? "," : "") + R"({"name": ")" + group + R"(", "layer": "Collisions", "children": [)";
    ++objects;
    for (int r = 0; r < 8; ++r) {
      std::string row = "R" + std::to_string(r);
      s += std::string(r ? "," : "") + R"({"name": ")" + row + R"(", "children": [)";
      ++objects;
      for (int k = 0; k < 10; ++k) {
        int i = objects;
        std::string target = group + "/" + row + "/O" + std::to_string((k + 1) % 10);
        s += std::string(k ? "," : "") + R"({"name": "O)" + std::to_string(k) + R"(", "tag": "Ground",)" +
             R"( "transform": {"position": [)" + std::to_string(k) + ", " + std::to_string(r) +
             R"(], "scale": [1, 1]}, "components": [)" + Mover(i, target) + "]}";
        ++objects;
      }
      s += "]}";
    }
    // The last row: prefab instances.
    s += R"(,{"name": "Crates", "children": [)";
    ++objects;
    for (int k = 0; k < 5; ++k) {
      s += std::string(k ? "," : "") + R"({"prefab": "Bench/Crate", "name": "C)" + std::to_string(k) +
           R"(", "transform": {"position": [)" + std::to_string(k) +
           R"(, 9]}, "overrides": {"Lid": {"active": false}}, "components": [{"type": "BenchMover", "fields": {"Steps": 2}}]})";
      objects += 2;
    }
    s += "]}";
    s += "]}";
  }
  s += "]}";
  return s;
}

// The prefab on disk (removed at exit) and the scene texts by size.
struct Fixture {
  std::filesystem::path assets;
  std::map<int, std::string> texts;
  Fixture() {
    RegisterBenchTypes();
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    assets = std::filesystem::temp_directory_path() / "tdq-bench-scene-load";
    std::filesystem::create_directories(assets / "resources" / "Bench");
    const auto crate = assets / "resources" / "Bench" / "Crate.json";
    std::ofstream(crate) << R"({"objects": [{"name": "Crate", "components": [{"type": "BenchMover", "fields": {"Target": "Crate/Lid"}}],
              "children": [{"name": "Lid"}]}]})";
    // Written long ago, as a shipped prefab is: the loader keeps a file it
    // has read and looks at it again at each load, reading again only a
    // file changed since (or changed just before it was read).
    std::filesystem::last_write_time(crate, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  }
  const std::string& Text(int objects) {
    auto it = texts.find(objects);
    if (it != texts.end()) return it->second;
    int made = 0;
    return texts[objects] = GenerateScene(objects / 100, made);
  }
};

Fixture& TheFixture() {
  static Fixture f;
  return f;
}

void BM_LoadScene(benchmark::State& state) {
  Fixture& f = TheFixture();
  const std::string& text = f.Text(static_cast<int>(state.range(0)));
  engine::io::SceneLoader loader(f.assets);
  std::size_t built = 0;
  for (auto _ : state) {
    auto loaded = loader.LoadText(text, "bench.json", "bench", 0);
    built = loaded.scene->objectCount();
    benchmark::DoNotOptimize(loaded.scene.get());
  }
  state.counters["objects"] = static_cast<double>(built);
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(built),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadScene)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Rounds of one load of 8,000 objects and one of 500, side by side: the
// "ratio" is the cost per object at 8,000 over that at 500.
void BM_LoadScenePerObject8000Beside500(benchmark::State& state) {
  Fixture& f = TheFixture();
  const std::string& big = f.Text(8000);
  const std::string& small = f.Text(500);
  engine::io::SceneLoader loader(f.assets);
  const auto load = [&](const std::string& text, int repeat) {
    for (int i = 0; i < repeat; ++i) {
      auto loaded = loader.LoadText(text, "bench.json", "bench", 0);
      benchmark::DoNotOptimize(loaded.scene.get());
    }
  };
  // Sixteen loads of 500 objects weigh as much as one of 8,000.
  bench::Interleave(
      state, 7, 8000, [] {}, [&] { load(big, 1); }, [&] { load(small, 16); });
}
BENCHMARK(BM_LoadScenePerObject8000Beside500)->Iterations(1)->Unit(benchmark::kMillisecond);

// The JSON parse alone, as a load reads the file, to see what the building
// adds on top.
void BM_ParseScene(benchmark::State& state) {
  Fixture& f = TheFixture();
  const std::string& text = f.Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto doc = engine::io::SceneDocument::Parse(text, "bench.json");
    benchmark::DoNotOptimize(doc.root().is_object());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseScene)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
