#pragma once
// Fires its receivers with a null command (their default action) on a
// timer of game time: every ExecutionInterval seconds, give or take up to
// PercentageVariation seconds (a span in seconds, not a fraction). The
// overshoot of a long frame carries over into the next interval. The timer
// starts when the object is created and is not checkpointed.

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "game/core/i_command.hpp"

namespace engine {
class Transform;
}

class AutoCommandController : public engine::Behaviour {
 public:
  using ICommand = Assets::Scripts::Core::ICommand;

  // --- level data --------------------------------------------------------------
  engine::Ref<engine::Transform> Target;
  std::vector<engine::Ref<engine::Transform>> Targets;
  float ExecutionInterval = 0;
  float PercentageVariation = 0;

  // --- run time -------------------------------------------------------------------
  float timeUntilNextExec = 0;
  std::vector<engine::Ref<ICommand>> commands;

  void OnCreated() override;
  void OnFrame() override;

  // Sends a null command to every collected receiver still alive, in order.
  void ExecuteCommands();
  // A fresh interval: uniform in ExecutionInterval -/+ PercentageVariation.
  float GetRandomTime() const;
};
