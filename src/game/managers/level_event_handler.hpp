#pragma once
// The shape of the level loader's events: the scene that was current when
// the load was asked for, and the level asked for.

#include <string>

#include "engine/core/event.hpp"

namespace Assets::Scripts::Managers {

using LevelEventHandler = engine::Event<const std::string& /*previousLevel*/, const std::string& /*nextLevel*/>;

}  // namespace Assets::Scripts::Managers
