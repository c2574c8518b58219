// The cost of the frame loop itself: an empty frame, and a frame over many
// objects whose behaviour does nearly nothing.

#include <benchmark/benchmark.h>

#include "engine/core/runtime.hpp"

namespace {

class Counter : public engine::Behaviour {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Instance();
  for (auto _ : state) rt.Frame(1.0 / 60);
  engine::Runtime::Reset();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameOverObjects(benchmark::State& state) {
  engine::Runtime::Reset();
  auto& rt = engine::Runtime::Instance();
  auto& scene = rt.NewEmptyScene("Bench");
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("O").AddComponent<Counter>();
  rt.Frame(1.0 / 60);
  for (auto _ : state) rt.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOverObjects)->Arg(10000);

}  // namespace
