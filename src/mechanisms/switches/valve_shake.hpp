#pragma once
// The shake of an open valve or tap: its base runs up and down along its
// local y at 30 units per second, turning round whenever it passes 1 unit
// from its rest line.

#include <cstdint>

namespace engine {
class Transform;
}

struct ValveShake {
  ValveShake() = delete;

  static constexpr float kSpeed = 30.0f;

  // One frame of `seconds`; reverses `shakeDirection` (and `destination`,
  // 1 in the new direction) when the base has gone past |destination|.
  static void Step(engine::Transform& base, float seconds, std::int32_t& shakeDirection, float& destination);
};
