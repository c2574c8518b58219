#pragma once
// How AddForce applies its vector: a force or an acceleration over the
// step, or an impulse or a velocity change at once.

namespace engine {

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

}  // namespace engine
