#pragma once
// Where an operating state may touch its object: at most 10 units to either
// side of the interaction point, and within a vertical reach of it that
// depends on the object (30 from the feet anchor for switches, 20 from the
// body's position for crates).

#include <cmath>

#include "engine/core/math.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

inline constexpr float kInteractionHorizontalReach = 10.0f;

inline bool WithinInteractionReach(engine::Vector3 from, engine::Vector3 point, float verticalReach) {
  return std::fabs(from.x - point.x) <= kInteractionHorizontalReach && std::fabs(from.y - point.y) <= verticalReach;
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
