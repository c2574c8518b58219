#include "levelflow/reset_trigger_controller.hpp"

#include "engine/core/log.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"

namespace {

using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;

}  // namespace

void ResetTriggerController::Execute() {
  engine::log::Info("reset trigger");
  auto& analytics = Managers::Get<AnalyticsManager>();
  switch (ResetTo) {
    case Options::Level:
      analytics.NotifyLevelReloaded(kAnalyticsSource);
      DelayedCall(Delay, [](const engine::Value&) { Reload(); });
      break;
    case Options::Checkpoint: {
      auto& checkpoints = Managers::Get<CheckpointManager>();
      // Without a checkpoint in this level the reset reloads the level:
      // report what will happen, not a restore that will not.
      if (checkpoints.hasSetCheckpoint())
        analytics.NotifyCheckpointRestored(kAnalyticsSource, checkpoints.TimeSinceLastCheckpoint());
      else
        analytics.NotifyLevelReloaded(kAnalyticsSource);
      DelayedCall(Delay, [](const engine::Value&) { Restore(); });
      break;
    }
    default:
      break;  // an unknown value from the level data does nothing
  }
}

void ResetTriggerController::Reload() { Managers::Get<LevelManager>().ReloadLevel(); }

void ResetTriggerController::Restore() {
  if (!Managers::Get<CheckpointManager>().LoadCheckpoint()) Reload();
}
