/*
 * Gathers its targets' receivers afresh at creation; commands sent to it change nothing.
 */
#include "mechanisms/commands/command_mux_controller.hpp"

#include "mechanisms/commands/command_receivers.hpp"

void CommandMuxController::OnCreated() {
  commands.clear();
  CommandReceivers::Collect(Targets, commands);
}

void CommandMuxController::Execute(const engine::ValueMapPtr&) {}
