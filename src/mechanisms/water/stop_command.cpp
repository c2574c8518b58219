/*
 * Turns a command package into a stop request by trying its keys from the most specific to the
 * most general and returning at the first one that gives an answer.
 */
#include "mechanisms/water/stop_command.hpp"

#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"

StopCommand StopCommand::Read(const engine::ValueMapPtr& package, const engine::Component& reader,
                              std::int32_t lastStop, std::optional<std::int32_t> hubStop) {
  if (!package) return {};
  // A missing stop and an explicit -1 both end up as -1 here, so either one falls through to the
  // hub and state keys.
  const std::int32_t stop = MechanismPackage::Int(package, CommandPackageKeys::Stop, reader).value_or(-1);
  if (stop != -1) return {stop};
  if (hubStop && MechanismPackage::Bool(package, CommandPackageKeys::Hub, reader).value_or(false)) return {*hubStop};
  if (const auto state = MechanismPackage::Bool(package, CommandPackageKeys::State, reader))
    return {*state ? lastStop : 0};
  return {};
}

bool StopCommand::IgnoreCheckpoint(const engine::ValueMapPtr& package, const engine::Component& reader,
                                   bool current) {
  return package ? MechanismPackage::IgnoreCheckpoint(package, reader) : current;
}
