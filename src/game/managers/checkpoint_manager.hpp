#pragma once
// One in-memory checkpoint for the level being played. SetCheckpoint has
// every stateful object (and the characters and camera controllers) save
// its state; LoadCheckpoint has them put it back at once. A level load
// through LevelManager forgets the checkpoint, and so does any scene the
// engine swaps in: a checkpoint set after the load was asked for, while the
// old scene still runs, belongs to that scene and does not survive into the
// next one.

#include <cstdint>

#include "engine/core/event.hpp"
#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class CheckpointManager : public IManager {
 public:
  engine::Event<> CheckpointSet;
  engine::Event<> CheckpointLoaded;

  // Subscribes to LevelManager.AfterLoadLevel.
  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  // Raises CheckpointSet, then starts the checkpoint clock.
  void SetCheckpoint();
  // False, raising nothing, when no checkpoint was set in this level;
  // otherwise raises CheckpointLoaded, restarts the checkpoint clock and
  // returns true.
  bool LoadCheckpoint();
  // Game time since the level loaded, minus the time of the last set (or
  // restore).
  float TimeSinceLastCheckpoint();

  bool hasSetCheckpoint();
  float lastCheckpointTime();

 private:
  void Forget();
  // Forgets a checkpoint that belongs to a scene no longer current.
  void Sync();

  bool hasSetCheckpoint_ = false;
  float lastCheckpointTime_ = 0;
  std::uint64_t scene_ = 0;
};

}  // namespace Assets::Scripts::Managers
