#pragma once
// A trigger where the characters can no longer solve the level (a pit, a
// trap): when its condition rises it waits Delay seconds of game time and
// then restores the last checkpoint, or reloads the level when there is
// none (or when it is set to reload). The wait is a delayed call owned by
// the trigger: it dies with the trigger's tweens if the trigger goes first.

#include <cstdint>

#include "mechanisms/triggers/trigger_controller_base.hpp"

class ResetTriggerController : public TriggerControllerBase {
 public:
  enum class Options : std::int32_t {
    Checkpoint = 0,
    Level = 1,
  };

  static constexpr const char* kAnalyticsSource = "Reset Trigger";

  // --- level data ------------------------------------------------------------
  Options ResetTo = Options::Checkpoint;
  float Delay = 0;

  void Execute() override;

 private:
  static void Reload();
  static void Restore();
};
