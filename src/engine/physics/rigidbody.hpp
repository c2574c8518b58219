#pragma once
// engine::Rigidbody: makes its object (and the colliders on it and below
// it) a body of the physics world. Dynamic bodies fall and are pushed;
// kinematic bodies (`isKinematic`) go where their transform is written and
// push without being pushed. Units are the game's (a walk speed of 30, a
// gravity of about -1000 per second squared); angles are degrees in the
// transform and radians per second in angularVelocity.

#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/force_mode.hpp"
#include "engine/physics/query_trigger_interaction.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody_constraints.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  float mass() const { return mass_; }
  // Mass is kept within 1e-4 .. 1e6; one that is no number is refused.
  void SetMass(float mass);
  // Linear damping (per second), and the same for rotation.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const { return HasAll(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // Units per second; z is always 0. A kinematic body keeps a velocity of 0.
  Vector3 velocity() const;
  // No number: refused (warning); faster than 1e6 units per second: clamped.
  void SetVelocity(Vector3 v);
  // Radians per second about z (x and y are 0).
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  // The body's world position (its transform's until it first takes part).
  Vector3 position() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Sleeping is off in this world: a body is always awake.
  void WakeUp();
  bool IsSleeping() const { return false; }

  // Would the body's solid boxes, moved along `direction` over
  // `maxDistance`, hit something? Its own colliders are skipped; so are
  // triggers unless asked for; boxes it already touches do not count.
  bool SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  bool SweepTest(Vector3 direction, float maxDistance);

  void OnAttached() override;
  void OnDetached() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;  // non-owning: the runtime owns the world
  std::uint32_t warned_ = 0;        // physics_limits::Warned kinds said already
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_{};     // kept while there is no simulated body
  float angularVelocity_ = 0;

  // The world's bookkeeping.
  b2Body* body_ = nullptr;   // owned by the Box2D world
  bool live_ = false;        // its body takes part
  bool settingsDirty_ = true;
  bool massDirty_ = true;
  std::uint64_t chainStamp_ = ~0ull;  // sum of the transform chain's versions at that moment
  Vector3 syncedPos_{};      // transform pose last given to or taken from the body
  float syncedAngle_ = 0;
  float pushedX_ = 0, pushedY_ = 0, pushedA_ = 0;  // body pose (metres, radians) at that moment
  float frozenX_ = 0, frozenY_ = 0;
  Vector3 stepStartVelocity_{};  // units per second, before the last step
};

}  // namespace engine
