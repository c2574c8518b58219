#pragma once
// What the physics layer lets through to Box2D, whose asserts abort the game
// on a value it cannot take (a position that is no number, a box without
// area, an infinite mass). Values from scene data, tweens and mechanisms are
// checked where they cross: a value that is no finite number is refused (the
// body keeps its last good pose, a collider sits out), one beyond these
// bounds is clamped; either is said once per component with a warning
// naming the object and the value.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {

class Component;

namespace physics_limits {

inline constexpr float kMaxCoordinate = 1e6f;   // units from the origin, for a body's position
inline constexpr float kMaxOffset = 1e5f;       // units between a box's centre and its body
inline constexpr float kMinHalfExtent = 1e-3f;  // metres: a box of less has no area Box2D can weigh
inline constexpr float kMaxHalfExtent = 1e4f;   // metres
inline constexpr float kMaxSpeed = 1e6f;        // units per second
inline constexpr float kMaxAngularSpeed = 1e4f; // radians per second
inline constexpr float kMinMass = 1e-4f;
inline constexpr float kMaxMass = 1e6f;

// The kinds of warning a component is given once.
enum Warned : std::uint32_t {
  kWarnedPose = 1u << 0,
  kWarnedFarPose = 1u << 1,
  kWarnedShape = 1u << 2,
  kWarnedSmallBox = 1u << 3,
  kWarnedLargeBox = 1u << 4,
  kWarnedOffset = 1u << 5,
  kWarnedMass = 1u << 6,
  kWarnedMotion = 1u << 7,
  kWarnedDrag = 1u << 8,
  kWarnedSolver = 1u << 9,
};

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Logs "Physics: <what> on '<object>' ..." once per kind for `warned`.
void WarnOnce(std::uint32_t& warned, Warned kind, const Component& component, std::string_view what);

}  // namespace physics_limits
}  // namespace engine
