#pragma once
// How the water mechanisms with stops read a command package: "stop" (not
// -1) names the stop; else a hub package may name the shut-down stop (the
// gated jet); else "state" asks for the last stop (true) or stop 0
// (false); else, and for a null command, the next stop. Every package sets
// or clears the checkpoint's ignore flag; a null command leaves it. A value
// of the wrong kind counts as absent (logged with the reader).

#include <cstdint>
#include <optional>

#include "engine/core/value.hpp"

namespace engine {
class Component;
}

struct StopCommand {
  // The stop asked for; none means the next one.
  std::optional<std::int32_t> stop;

  // `lastStop` is where "state" true goes. With `hubStop`, a package from
  // a hub without a stop of its own goes there.
  static StopCommand Read(const engine::ValueMapPtr& package, const engine::Component& reader, std::int32_t lastStop,
                          std::optional<std::int32_t> hubStop = std::nullopt);
  // "@ignoreCheckpoint" of the package (through a boolean conversion);
  // `current` for a null command.
  static bool IgnoreCheckpoint(const engine::ValueMapPtr& package, const engine::Component& reader, bool current);
};
