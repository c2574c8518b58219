/*
 * Keeps a flag and a time for one scene; the saved state itself stays with the listeners of the
 * two events. Calls that use the checkpoint run Sync first, so one from a replaced scene is
 * dropped at the next call, not at the swap.
 */
#include "game/managers/checkpoint_manager.hpp"

#include "engine/core/time.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/scene_load_counter.hpp"

namespace Assets::Scripts::Managers {

void CheckpointManager::Init() {
  scene_ = SceneLoadCounter::Current();
  Managers::Get<LevelManager>().AfterLoadLevel.Subscribe([this](const std::string&, const std::string&) { Forget(); });
}

void CheckpointManager::Forget() {
  hasSetCheckpoint_ = false;
  lastCheckpointTime_ = 0;
}

void CheckpointManager::Sync() {
  const std::uint64_t scene = SceneLoadCounter::Current();
  if (scene == scene_) return;
  scene_ = scene;
  Forget();
}

void CheckpointManager::SetCheckpoint() {
  Sync();
  // Listeners run before the flag is set, so during a first checkpoint hasSetCheckpoint still
  // reads false.
  CheckpointSet.Invoke();
  hasSetCheckpoint_ = true;
  lastCheckpointTime_ = static_cast<float>(engine::Time::timeSinceLevelLoad());
}

bool CheckpointManager::LoadCheckpoint() {
  Sync();
  if (!hasSetCheckpoint_) return false;
  CheckpointLoaded.Invoke();
  lastCheckpointTime_ = static_cast<float>(engine::Time::timeSinceLevelLoad());
  return true;
}

float CheckpointManager::TimeSinceLastCheckpoint() {
  Sync();
  // A checkpoint at 40 s asked at 55 s gives 15; without one the stored 0 gives the full level
  // time.
  return static_cast<float>(engine::Time::timeSinceLevelLoad()) - lastCheckpointTime_;
}

bool CheckpointManager::hasSetCheckpoint() {
  Sync();
  return hasSetCheckpoint_;
}

float CheckpointManager::lastCheckpointTime() {
  Sync();
  return lastCheckpointTime_;
}

}  // namespace Assets::Scripts::Managers
