// The frame over a level's static dressing: N objects that each carry a
// static box collider and a sprite (no behaviour with a per-frame hook), with
// the physics world and the UI toolkit in place the way the game has them.
// One frame at 60 frames a second, so most frames take one fixed physics
// step. Printed per frame and per collider; the frame should cost next to
// nothing per object that has nothing to do.

#include <benchmark/benchmark.h>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

void BM_FrameOverStaticColliders(benchmark::State& state) {
  using namespace engine;
  log::SetConsoleLevel(log::Level::Error);
  Runtime::Reset();
  Runtime& rt = Runtime::Instance();
  rt.GetSystem<PhysicsWorld>();
  ui::UISystem::Get();
  Scene& scene = rt.NewEmptyScene("Bench");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject& g = scene.CreateObject("Block");
    g.transform().SetPosition({static_cast<float>(i % 100) * 60.0f, static_cast<float>(i / 100) * 60.0f, 0});
    g.AddComponent<BoxCollider>().SetSize({50, 50, 1});
    g.AddComponent<Sprite>();
  }
  for (int f = 0; f < 10; ++f) rt.Frame(1.0 / 60);
  for (auto _ : state) rt.Frame(1.0 / 60);
  state.counters["colliders"] = n;
  // Seconds per collider per frame (printed with an SI prefix: "110n").
  state.counters["per_collider"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  Runtime::Reset();
}
BENCHMARK(BM_FrameOverStaticColliders)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
