#pragma once
// Fires its receivers on a timer of game time: every ExecutionInterval
// seconds, give or take up to PercentageVariation seconds (a span in
// seconds, not a fraction). The overshoot of a long frame carries over into
// the next interval. The timer starts when the object is created and is not
// checkpointed.
//
// Without CommandParameters each firing is a null command (the receiver's
// default action: a door toggles, an elevator takes its next stop). Some
// receivers do nothing on a null command (the claw, a gate, a cargo lift):
// CommandParameters give each firing a package of its own with those keys,
// so that a claw can run its cycle by itself ("Action": "MoveNextCycle").

#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "game/core/command_parameter.hpp"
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
  std::vector<Assets::Scripts::Core::CommandParameter> CommandParameters;

  // --- run time -------------------------------------------------------------------
  float timeUntilNextExec = 0;
  std::vector<engine::Ref<ICommand>> commands;

  void OnCreated() override;
  void OnFrame() override;

  // Sends the command to every collected receiver still alive, in order.
  void ExecuteCommands();
  // The command of one firing: null without CommandParameters, else a fresh
  // package of them (a receiver may keep or change what it is given).
  engine::ValueMapPtr CreateCommandPackage() const;
  // A fresh interval: uniform in ExecutionInterval -/+ PercentageVariation.
  float GetRandomTime() const;
};
