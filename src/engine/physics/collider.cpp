/*
 * Ties a collider's life and changes to the physics world, and works out its box from the current
 * transforms. Attaching registers it; enabling it or changing its shape or trigger flag marks the
 * world dirty, while disabling retires it.
 */
#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

Collider::~Collider() {
  // A scene freed without being torn down (a half-built scene) still
  // unhooks its colliders here.
  if (world_) world_->Unregister(*this);
}

void Collider::OnAttached() { Runtime::Instance().GetSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDetached() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnabled() {
  live_ = true;
  if (world_) world_->MarkDirty();
}

void Collider::OnDisabled() {
  live_ = false;
  if (world_) world_->Retire(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->MarkDirty();
}

void Collider::NoteShapeChanged() {
  // Set even without a world, so that an early change stays on record.
  binding_.shapeDirty = true;
  if (world_) world_->MarkDirty();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

OrientedBox Collider::worldBox() const {
  const Transform& t = transform();
  Vector3 c = t.TransformPoint(localCenter());
  Vector3 s = Vector3::Scale(localSize(), t.lossyScale());
  // Half sizes and radians: size 2 at scale 3 gives a half width of 3.
  return OrientedBox::Make(c.xy(), Vector2{s.x, s.y} * 0.5f, t.eulerAngles().z * mathf::Deg2Rad);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  OrientedBox box = worldBox();
  Vector2 lo = box.Min(), hi = box.Max();
  // The oriented box is flat, so depth is worked out separately; fabs keeps it positive under a
  // mirrored scale.
  float z = t.TransformPoint(localCenter()).z;
  float depth = std::fabs(localSize().z * t.lossyScale().z);
  Bounds b;
  b.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z};
  b.size = {hi.x - lo.x, hi.y - lo.y, depth};
  return b;
}

}  // namespace engine
