// Playing a long input script: 100,000 taps spread over 2,500 frames. Each
// frame's work should follow the taps due in it, not the script's length.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"

namespace {

constexpr int kFrames = 2500;

engine::InputScript LongScript(int events) {
  std::string text = "[";
  for (int i = 0; i < events; ++i) {
    if (i) text += ",";
    text += R"({"frame": )" + std::to_string(1 + i % kFrames) + R"(, "type": "tap", "pos": [10, 20], "hold": 0})";
  }
  text += "]";
  std::string error;
  return *engine::InputScript::ParseText(text, error);
}

void BM_PlayWholeScript(benchmark::State& state) {
  const engine::InputScript script = LongScript(static_cast<int>(state.range(0)));
  std::size_t emitted = 0;
  for (auto _ : state) {
    engine::InputScriptPlayer player;
    player.Start(script);
    for (int frame = 1; frame <= kFrames; ++frame)
      player.Frame(frame, frame / 60.0, {}, [&](const engine::InputEvent&) { ++emitted; }, [] {});
  }
  benchmark::DoNotOptimize(emitted);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlayWholeScript)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
