/*
 * Holds the switch states as a bit mask and turns them into stop commands for the targets. Execute
 * and ExecuteHub both go through UpdateState, which changes the mask or the on/off flag, and then
 * ExecuteCommands, which gets its row from CurrentRow. OnStarted builds the mask from the level's
 * defaults, and the save and load methods copy the mask and the flag.
 */
#include "mechanisms/commands/command_hub_controller.hpp"

#include <cstddef>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/commands/command_receivers.hpp"
#include "tween/extensions.hpp"

using Tweening::Extensions;

void CommandHubController::OnStarted() {
  // Too many activators are reported, not refused: the loop below and UpdateState both stop at the
  // limit.
  if (NumberOfActivators > kMaxActivators) {
    engine::log::Error("CommandHubController '{}': {} activators, at most {} are tracked", gameObject().Path(),
                       NumberOfActivators, kMaxActivators);
  }
  // The test for a positive count comes first because a negative one would turn into a huge size
  // in the cast.
  if (NumberOfActivators > 0 && DefaultActivatorStates.size() < static_cast<std::size_t>(NumberOfActivators)) {
    engine::log::Error("CommandHubController '{}': {} default states for {} activators; the rest start off",
                       gameObject().Path(), DefaultActivatorStates.size(), NumberOfActivators);
  }
  // Nothing is sent at start: the receivers take their own start positions.
  for (std::int32_t k = 1; k <= NumberOfActivators && k <= kMaxActivators; ++k) {
    // Ids count from 1 and the list from 0. Three activators with the defaults on, off, on give
    // the mask 1 + 4 = 5.
    const std::size_t index = static_cast<std::size_t>(k - 1);
    const bool state = index < DefaultActivatorStates.size() && DefaultActivatorStates[index];
    UpdateState(k, state);
  }
}

void CommandHubController::Execute(const engine::ValueMapPtr& param) {
  if (!param) return;
  // A one-position switch sends only "id": that sets its bit. A package
  // without "id" changes no bit and resends the current row.
  const std::int32_t id = Extensions::GetIfContains<std::int32_t>(param, CommandPackageKeys::Id, -1);
  const bool state = Extensions::GetIfContains<bool>(param, CommandPackageKeys::State, true);
  UpdateState(id, state);
  ExecuteCommands(false);
}

void CommandHubController::ExecuteHub(std::int32_t id, bool state, bool instant) {
  UpdateState(id, state);
  ExecuteCommands(instant);
}

void CommandHubController::UpdateState(std::int32_t id, bool state) {
  if (id == 0) {
    IsActive = state;
  } else if (id >= 1 && id <= NumberOfActivators && id <= kMaxActivators) {
    // Id 3 gives bit 4: switching it on turns mask 1 into 5, and off turns 5 back into 1. The
    // highest id, 31, uses bit 30, so the signed value stays non-negative.
    const std::uint32_t bit = 1u << static_cast<unsigned>(id - 1);
    std::uint32_t mask = static_cast<std::uint32_t>(currentState);
    mask = state ? (mask | bit) : (mask & ~bit);
    currentState = static_cast<std::int32_t>(mask);
  }
  SetState(currentState);
}

const CommandHubController::Row* CommandHubController::CurrentRow() const {
  // The mask is still updated while the hub is off, so switching it on again picks the row for the
  // present switches.
  if (!IsActive) return &DefaultCommandValues;
  const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(currentState));
  if (index >= CommandValuesTable.size()) {
    engine::log::Error("CommandHubController '{}': no row {} in a table of {} rows; nothing sent",
                       gameObject().Path(), index, CommandValuesTable.size());
    return nullptr;
  }
  return &CommandValuesTable[index];
}

void CommandHubController::ExecuteCommands(bool instant) {
  // The row is chosen once for the whole loop and points into this object's data, so the table
  // must not be resized while receivers run.
  const Row* row = CurrentRow();
  if (!row) return;
  for (std::size_t i = 0; i < Targets.size(); ++i) {
    const engine::Transform* target = Targets[i].get();
    engine::Ref<ICommand> receiver = CommandReceivers::Of(target);
    ICommand* command = receiver.get();
    if (!command) continue;
    if (i >= row->Columns.size()) {
      engine::log::Error("CommandHubController '{}': the row has no column for target {}; it is not sent to",
                         gameObject().Path(), i);
      continue;
    }
    // A package of its own for each target.
    auto package = std::make_shared<engine::ValueMap>();
    package->Set(std::string(CommandPackageKeys::Stop), engine::Value(row->Columns[i]));
    package->Set(std::string(CommandPackageKeys::Instant), engine::Value(instant));
    package->Set(std::string(CommandPackageKeys::Hub), engine::Value(true));
    command->Execute(package);
  }
}

void CommandHubController::SaveState() {
  TrackableBehaviour::SaveState();
  cpIsActive = IsActive;
  cpState = currentState;
}

void CommandHubController::LoadState() {
  TrackableBehaviour::LoadState();
  // Needs an earlier SaveState, since the saved copies start as false and 0.
  IsActive = cpIsActive;
  currentState = cpState;
}
