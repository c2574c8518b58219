/*
 * Finds the command receiver on a target's object: Of does the lookup, Collect stores its results
 * for later use, and Send repeats it at each call and executes the package at once.
 */
#include "mechanisms/commands/command_receivers.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

engine::Ref<CommandReceivers::ICommand> CommandReceivers::Of(const engine::Transform* target) {
  if (!target) return {};
  ICommand* command = target->gameObject().GetComponent<ICommand>();
  return command ? engine::RefTo(*command) : engine::Ref<ICommand>();
}

void CommandReceivers::Collect(const std::vector<engine::Ref<engine::Transform>>& targets,
                               std::vector<engine::Ref<ICommand>>& out) {
  // A target listed twice is entered twice, and out is not emptied first.
  for (const auto& target : targets)
    if (auto receiver = Of(target.get())) out.push_back(std::move(receiver));
}

bool CommandReceivers::Send(const engine::Transform* target, const engine::ValueMapPtr& package) {
  engine::Ref<ICommand> receiver = Of(target);
  ICommand* command = receiver.get();
  if (!command) return false;
  command->Execute(package);
  return true;
}
