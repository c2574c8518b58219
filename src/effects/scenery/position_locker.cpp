/*
 * Each frame puts the locked axes of the local position back to an anchor, which is retaken on
 * creation, on enabling and when the parent changes.
 */
#include "effects/scenery/position_locker.hpp"

#include "effects/scenery/axis_lock.hpp"
#include "engine/core/transform.hpp"

void PositionLocker::OnCreated() { originalPosition = transform().localPosition(); }

void PositionLocker::OnEnabled() { originalPosition = transform().localPosition(); }

void PositionLocker::OnFrame() {
  auto& t = transform();
  engine::Transform* parent = t.parent();
  // `lastParent` starts empty, so the first frame under a parent re-anchors too.
  if (lastParent.get() != parent) originalPosition = t.localPosition();
  pos = scenery::LockAxes(t.localPosition(), originalPosition, LockX, LockY, LockZ);
  t.SetLocalPosition(pos);
  lastParent = engine::RefTo(parent);
}
