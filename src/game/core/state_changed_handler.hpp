#pragma once
// The shape of a state-change notification: the object whose state changed
// and its new state. The reference is valid for the call only; keep an
// engine::Ref to the object (RefTo) to hold on to it.

#include <cstdint>

#include "engine/core/event.hpp"

namespace Assets::Scripts::Core {

class ITrackable;

using StateChangedHandler = engine::Event<ITrackable& /*target*/, std::int32_t /*newState*/>;

}  // namespace Assets::Scripts::Core
