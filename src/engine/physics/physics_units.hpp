#pragma once
// The game measures in pixel-like units (a character is about 50 high);
// Box2D is tuned for metres. The world scales by 100 units to a metre at
// its boundary, so nothing outside this folder sees metres.

#include <box2d/b2_math.h>

#include "engine/core/math.hpp"

namespace engine::physics_units {

inline constexpr float kUnitsPerMetre = 100.0f;
inline constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;

inline b2Vec2 ToMetres(Vector2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline b2Vec2 ToMetres(Vector3 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vector2 ToUnits(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

}  // namespace engine::physics_units
