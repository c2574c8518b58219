/*
 * Moves a base up and down its local y, reversing past the limit.
 */
#include "mechanisms/switches/valve_shake.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

void ValveShake::Step(engine::Transform& base, float seconds, std::int32_t& shakeDirection, float& destination) {
  engine::Vector3 p = base.localPosition();
  p.y += std::fabs(destination) * seconds * static_cast<float>(shakeDirection) * kSpeed;
  base.SetLocalPosition(p);
  // Multiplying by the direction serves both ends: -1.2 times -1 exceeds 1.
  if (p.y * static_cast<float>(shakeDirection) > std::fabs(destination)) {
    shakeDirection = -shakeDirection;
    destination = 1.0f * static_cast<float>(shakeDirection);
  }
}
