#pragma once
// The reflection tables of the achievement trackers and button, for scene
// data. Called with the game's other types.

#include "engine/core/type_info.hpp"

namespace Assets::Scripts::Achievements {

void RegisterAchievementTypes(engine::TypeRegistry& registry);

}  // namespace Assets::Scripts::Achievements
