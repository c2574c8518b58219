/*
 * Keeps a body's settings and motion in its own fields and hands them on to Box2D. Gravity, drag
 * and velocities go straight to the Box2D body when there is one, while mass, constraints and the
 * kinematic switch raise a dirty flag and leave the rest to the world. None of these methods sets
 * the body or world pointer, so each must cope with null. Velocities and position are read from
 * the body while it is live, and otherwise from the kept fields or the transform.
 */
#include "engine/physics/rigidbody.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/physics_limits.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

using namespace physics_limits;

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnAttached() { Runtime::Instance().GetSystem<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDetached() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (kinematic) {
    // Zeroed now because SetVelocity and SetAngularVelocity return early on a kinematic body, so
    // they could not clear an old speed later.
    velocity_ = {};
    angularVelocity_ = 0;
  }
  settingsDirty_ = true;
  if (world_) world_->MarkDirty();
}

void Rigidbody::SetUseGravity(bool gravity) {
  useGravity_ = gravity;
  if (body_) body_->SetGravityScale(gravity ? 1.0f : 0.0f);
}

void Rigidbody::SetMass(float mass) {
  // Tested before the clamp, since a NaN fails both of its comparisons and would pass through. The
  // old mass stays.
  if (!Finite(mass)) {
    WarnOnce(warned_, kWarnedMass, *this, fmt::format("was given the mass {}, which is no number; it stays {}", mass, mass_));
    return;
  }
  // With limits of 1e-4 and 1e6, a mass of 0 becomes 1e-4 and one of 5e6 becomes 1e6.
  const float kept = std::clamp(mass, kMinMass, kMaxMass);
  if (kept != mass) {
    WarnOnce(warned_, kWarnedMass, *this,
             fmt::format("was given the mass {}; masses are kept within {} .. {}", mass, kMinMass, kMaxMass));
  }
  mass_ = kept;
  massDirty_ = true;
  if (world_) world_->MarkDirty();
}

void Rigidbody::SetDrag(float drag) {
  if (!Finite(drag)) {
    WarnOnce(warned_, kWarnedDrag, *this, fmt::format("was given the drag {}, which is no number; it stays {}", drag, drag_));
    return;
  }
  // Negative drag becomes 0 without a warning; as damping it would speed the body up.
  drag_ = std::max(drag, 0.0f);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!Finite(drag)) {
    WarnOnce(warned_, kWarnedDrag, *this,
             fmt::format("was given the angular drag {}, which is no number; it stays {}", drag, angularDrag_));
    return;
  }
  angularDrag_ = std::max(drag, 0.0f);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  // Drops bits that are no known flag: 5 (1 | 4) is kept as 4, FreezePositionY.
  constraints_ = constraints & RigidbodyConstraints::FreezeAll;
  settingsDirty_ = true;
  if (world_) world_->MarkDirty();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Position flags survive both ways. From 4, freezing gives 4 | 112 = 116, and unfreezing gives
  // 116 & 14 = 4, back where it began.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const {
  if (body_ && live_) return physics_units::ToUnits(body_->GetLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (isKinematic_) return;
  Vector2 flat{v.x, v.y};
  if (!Finite(flat)) {
    WarnOnce(warned_, kWarnedMotion, *this,
             fmt::format("was given the velocity ({}, {}), which is no number; it keeps its own", v.x, v.y));
    return;
  }
  // In double: the square of a huge speed would overflow a float.
  const double speed = std::hypot(static_cast<double>(flat.x), static_cast<double>(flat.y));
  if (speed > kMaxSpeed) {
    WarnOnce(warned_, kWarnedMotion, *this,
             fmt::format("was given the velocity ({}, {}); speeds are kept below {} units per second", v.x, v.y, kMaxSpeed));
    // Both parts shrink by one factor, so the direction holds: (3e6, 4e6) has speed 5e6, scale
    // 0.2, and becomes (6e5, 8e5).
    const double scale = kMaxSpeed / speed;
    flat = {static_cast<float>(flat.x * scale), static_cast<float>(flat.y * scale)};
  }
  // Kept as well as sent, so that velocity() has an answer while the body is missing or not live.
  velocity_ = {flat.x, flat.y, 0};
  if (body_) body_->SetLinearVelocity(physics_units::ToMetres(velocity_));
}

Vector3 Rigidbody::angularVelocity() const {
  if (body_ && live_) return {0, 0, body_->GetAngularVelocity()};
  return {0, 0, angularVelocity_};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (isKinematic_) return;
  if (!Finite(w.z)) {
    WarnOnce(warned_, kWarnedMotion, *this,
             fmt::format("was given the angular velocity {}, which is no number; it keeps its own", w.z));
    return;
  }
  // Clamped without a warning, unlike the linear speed.
  angularVelocity_ = std::clamp(w.z, -kMaxAngularSpeed, kMaxAngularSpeed);
  if (body_) body_->SetAngularVelocity(angularVelocity_);
}

Vector3 Rigidbody::position() const {
  // Runs before the body and its live flag are looked at, so the pose returned is the one after
  // the sync.
  if (world_) world_->SyncTransforms();
  if (!body_ || !live_) return transform().position();
  Vector2 p = physics_units::ToUnits(body_->GetPosition());
  return {p.x, p.y, transform().position().z};
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // Without a body the force is dropped, not saved for later, whereas a velocity set that early is
  // kept.
  if (isKinematic_ || !body_) return;
  if (!Finite(Vector2{force.x, force.y})) {
    WarnOnce(warned_, kWarnedMotion, *this, fmt::format("was given the force ({}, {}), which is no number; it is not applied",
                                                        force.x, force.y));
    return;
  }
  b2Vec2 f = physics_units::ToMetres(force);
  // For a mass of 2 and f of 10: Force accelerates by 5 and Acceleration by 10 over the coming
  // step, while Impulse changes the velocity by 5 and VelocityChange by 10 at once. Multiplying by
  // the mass in Acceleration cancels Box2D's division by it.
  switch (mode) {
    case ForceMode::Force: body_->ApplyForceToCenter(f, true); break;
    case ForceMode::Acceleration: body_->ApplyForceToCenter(body_->GetMass() * f, true); break;
    case ForceMode::Impulse: body_->ApplyLinearImpulseToCenter(f, true); break;
    case ForceMode::VelocityChange: body_->SetLinearVelocity(body_->GetLinearVelocity() + f); break;
  }
}

void Rigidbody::WakeUp() {
  if (body_) body_->SetAwake(true);
}

bool Rigidbody::SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
  // `hit` is left untouched here, so callers must go by the result before reading it.
  if (!world_) return false;
  return world_->SweepTest(*this, direction, maxDistance, triggers, &hit);
}

bool Rigidbody::SweepTest(Vector3 direction, float maxDistance) {
  if (!world_) return false;
  return world_->SweepTest(*this, direction, maxDistance, QueryTriggerInteraction::Ignore, nullptr);
}

}  // namespace engine
