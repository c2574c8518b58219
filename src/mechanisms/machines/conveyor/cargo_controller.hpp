#pragma once
// A box that rides conveyor belts: it takes the push of the moving
// platform it touched last and slides sideways at that speed, and it stops
// with its leading half over the edge of a zone tagged "DisableForce" (a
// stop on the belt).
//
// Its place is part of a checkpoint: a restore puts it back where it was
// when the checkpoint was set, at rest, so that a belt restored to its
// saved state never carries cargo from a position the puzzle no longer
// has. Cargo that has never saved a checkpoint stays where it is.

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/core/force_applier_contacts.hpp"

namespace engine {
class BoxCollider;
class Collider;
class Transform;
struct Collision;
}  // namespace engine

class CargoController : public Assets::Scripts::Core::TrackableBehaviour {
 public:
  CargoController();

  // --- run time -----------------------------------------------------------------
  float force = 0;
  // How many moving platforms with a push it touches.
  int forceCount = 0;
  // The "DisableForce" zone it is in.
  engine::Ref<engine::BoxCollider> bc;

  // --- engine calls ------------------------------------------------------------------
  void OnFrame() override;
  void OnDestroyed() override;
  void OnContactEnter(const engine::Collision& collision) override;
  void OnContactExit(const engine::Collision& collision) override;
  void OnZoneEnter(engine::Collider& other) override;
  void OnZoneStay(engine::Collider& other) override;
  void OnZoneExit(engine::Collider& other) override;

  // Lifted off the belts (by the claw): no push carries it until it touches
  // one again.
  void DropForces();

  // --- checkpoints ----------------------------------------------------------------------
  void SaveState() override;
  void LoadState() override;

 private:
  void OnForce(float value);
  // Whether the edge of the stop zone holds the cargo this frame.
  bool HeldAtStop() const;

  ForceApplierContacts contacts_;
  bool hasCheckpoint_ = false;
  engine::Ref<engine::Transform> cpParent_;
  engine::Vector3 cpLocalPosition_{};
};
