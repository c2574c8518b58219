#include "mechanisms/commands/auto_command_controller.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "mechanisms/commands/command_receivers.hpp"

void AutoCommandController::OnCreated() {
  commands.clear();
  if (auto receiver = CommandReceivers::Of(Target.get())) commands.push_back(std::move(receiver));
  CommandReceivers::Collect(Targets, commands);
  timeUntilNextExec += GetRandomTime();
}

void AutoCommandController::OnFrame() {
  // Game time: a paused game does not advance the timer.
  timeUntilNextExec -= static_cast<float>(engine::Time::deltaTime());
  if (timeUntilNextExec > 0) return;
  ExecuteCommands();
  timeUntilNextExec += GetRandomTime();
}

void AutoCommandController::ExecuteCommands() {
  // A copy: a receiver may change what this object holds.
  const std::vector<engine::Ref<ICommand>> receivers = commands;
  for (const auto& receiver : receivers)
    if (ICommand* command = receiver.get()) command->Execute(CreateCommandPackage());
}

engine::ValueMapPtr AutoCommandController::CreateCommandPackage() const {
  if (CommandParameters.empty()) return nullptr;
  auto package = std::make_shared<engine::ValueMap>();
  for (const auto& parameter : CommandParameters) {
    // The first of a repeated key holds, as in a switch's package.
    if (package->Contains(parameter.Key)) continue;
    package->Set(parameter.Key, parameter.GetValue());
  }
  return package;
}

float AutoCommandController::GetRandomTime() const {
  // A negative variation in level data is read as its size.
  const float spread = std::fabs(PercentageVariation);
  return engine::Random::Range(ExecutionInterval - spread, ExecutionInterval + spread);
}
