/*
 * Turns a firing into a command sent without data.
 */
#include "mechanisms/triggers/command_trigger_controller.hpp"

#include "mechanisms/commands/command_receivers.hpp"

void CommandTriggerController::Execute() { CommandReceivers::Send(TargetCommand.get(), nullptr); }
