#include "effects/rotation_locker.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

void RotationLocker::OnStarted() {
  originalRotation = transform().localEulerAngles().z;
  // Above 180 it counts as the negative angle (a tilt to the right).
  if (originalRotation > 180) originalRotation -= 360;
}

void RotationLocker::OnLateFrame() {
  auto& t = transform();
  engine::Vector3 e = t.localEulerAngles();
  // The deviation from the original angle, a whole number of turns taken
  // off so that it lies in [-180, 180].
  const float d = std::remainder(e.z - originalRotation, 360.0f);
  float z = originalRotation + d;
  if (d > Gap || d < -Gap) z -= 0.05f * d;
  t.SetLocalEulerAngles({e.x, e.y, z});
}
