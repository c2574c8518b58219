/*
 * Scales the turn by frame time: Speed 0.5 over 0.02 s adds 3.6 degrees.
 */
#include "effects/rotation.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void Rotation::OnFrame() {
  EffectBehaviour::OnFrame();
  if (!IsActive) return;
  auto& t = transform();
  t.SetEulerAngles(t.eulerAngles() + Speed * static_cast<float>(engine::Time::deltaTime() * 360.0));
}
