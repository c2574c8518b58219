/*
 * Enabling takes a fresh anchor, so an object moved while disabled stays at its new place; free
 * axes are written back unchanged each frame.
 */
#include "effects/scenery/global_position_locker.hpp"

#include "effects/scenery/axis_lock.hpp"
#include "engine/core/transform.hpp"

void GlobalPositionLocker::OnCreated() { originalPosition = transform().position(); }

void GlobalPositionLocker::OnEnabled() { originalPosition = transform().position(); }

void GlobalPositionLocker::OnFrame() {
  auto& t = transform();
  pos = scenery::LockAxes(t.position(), originalPosition, LockX, LockY, LockZ);
  t.SetPosition(pos);
}
