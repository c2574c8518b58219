#pragma once
// An object with an integer state that announces its changes (every
// stateful mechanism, through TrackableBehaviour). Triggers, constraints and
// trackers subscribe to StateChanged and read State.

#include <cstdint>

#include "game/core/state_changed_handler.hpp"

namespace Assets::Scripts::Core {

class ITrackable {
 public:
  virtual ~ITrackable() = default;

  // Subscribe and unsubscribe through the event (`StateChanged().Subscribe`,
  // keeping the token to unsubscribe); only the implementer raises it.
  virtual StateChangedHandler& StateChanged() = 0;
  virtual std::int32_t State() const = 0;
};

}  // namespace Assets::Scripts::Core
