// Cost of setting and of restoring a checkpoint over a level's worth of
// stateful objects (500), each saving and putting back its state through
// the checkpoint service's events.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/game_types.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace {

using Assets::Scripts::Core::TrackableBehaviour;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::Managers;

constexpr int kObjects = 500;

// Runtime, managers and remote config are reached through process-wide accessors, so two Levels
// must not overlap: building or destroying one resets what the other uses.
class Level {
 public:
  Level() {
    engine::Runtime::Reset();
    Managers::ResetForTests();
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    RegisterGameTypes(engine::TypeRegistry::Instance());
    auto& remote = platform::RemoteConfig::Instance();
    remote.Reset();
    remote.SetValuesFile(std::filesystem::temp_directory_path() / "tdq_bench_no_remote_values.json");
    engine::Scene& scene = engine::Runtime::Instance().NewEmptyScene("labFase01");
    for (int i = 0; i < kObjects; ++i)
      objects.push_back(&scene.CreateObject("Mechanism").AddComponent<TrackableBehaviour>());
    // Fetched after ResetForTests and kept, so the timed loops call the manager directly with no
    // lookup in their figures.
    checkpoints = &Managers::Get<CheckpointManager>();
  }
  ~Level() {
    // Waits for remote config first, while the managers and the runtime are still up.
    platform::RemoteConfig::Instance().WaitIdle();
    Managers::ResetForTests();
    engine::Runtime::Reset();
  }

  // Borrowed pointers in creation order, not to be used once the runtime is reset.
  std::vector<TrackableBehaviour*> objects;
  CheckpointManager* checkpoints = nullptr;
};

void BM_SetCheckpoint(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    level.checkpoints->SetCheckpoint();
  }
  benchmark::DoNotOptimize(level.objects.front()->CheckpointState());
  // Counts objects, not checkpoints: 10 iterations report 5,000 items.
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SetCheckpoint);

void BM_LoadCheckpoint(benchmark::State& state) {
  Level level;
  // Saved states cycle through 0, 1, 2, so object 4 is saved with 1.
  for (int i = 0; i < kObjects; ++i) level.objects[static_cast<std::size_t>(i)]->SetState(i % 3);
  level.checkpoints->SetCheckpoint();
  for (auto _ : state) {
    state.PauseTiming();
    // Moves every object off its current state, untimed, so each load has something to put back:
    // object 4 goes from 1 to 2 before the first load.
    for (TrackableBehaviour* t : level.objects) t->SetState(t->State() + 1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(level.checkpoints->LoadCheckpoint());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LoadCheckpoint);

}  // namespace
