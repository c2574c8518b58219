/*
 * Slides cargo along with the platforms it touches. Contact events update contacts_, whose
 * callback sets force through OnForce, while zone events keep the current stop in bc. OnFrame
 * combines the two: it moves the cargo by force unless HeldAtStop finds it at the stop's edge.
 */
#include "mechanisms/machines/conveyor/cargo_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/i_force_applier.hpp"

namespace {

constexpr const char* kMovingPlatform = "MovingPlatform";
constexpr const char* kDisableForce = "DisableForce";

// Reads collision.gameObject once the tag matches, which is why OnContactExit tests for a missing
// object first.
Assets::Scripts::Core::IForceApplier* ApplierOf(const engine::Collision& collision) {
  if (!collision.CompareTag(kMovingPlatform)) return nullptr;
  return collision.gameObject->GetComponent<Assets::Scripts::Core::IForceApplier>();
}

}  // namespace

// The callback captures this object's address, so the cargo must stay where it was constructed.
CargoController::CargoController() : contacts_([this](float value) { OnForce(value); }) {}

void CargoController::OnForce(float value) {
  // With no contact left the push is 0, whatever value is passed in.
  if (contacts_.Count() == 0) {
    force = 0;
    return;
  }
  if (std::fabs(value - force) > 1e-5f) force = value;
}

void CargoController::OnContactEnter(const engine::Collision& collision) {
  if (auto* applier = ApplierOf(collision)) contacts_.Touch(*applier);
  forceCount = static_cast<int>(contacts_.Count());
}

void CargoController::OnContactExit(const engine::Collision& collision) {
  if (!collision.gameObject) {
    // The platform is gone: the one touched before takes over.
    contacts_.Prune();
  } else if (auto* applier = ApplierOf(collision)) {
    contacts_.Leave(*applier);
  }
  forceCount = static_cast<int>(contacts_.Count());
}

void CargoController::OnZoneEnter(engine::Collider& other) { OnZoneStay(other); }

void CargoController::OnZoneStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kDisableForce)) return;
  if (auto* box = dynamic_cast<engine::BoxCollider*>(&other)) bc = engine::RefTo(*box);
}

void CargoController::OnZoneExit(engine::Collider& other) {
  // Leaving one stop clears bc even if it refers to another; OnZoneStay sets it again while the
  // cargo is still inside that one.
  if (other.gameObject().CompareTag(kDisableForce)) bc = {};
}

bool CargoController::HeldAtStop() const {
  const engine::BoxCollider* zone = bc.get();
  const engine::BoxCollider* own = gameObject().GetComponent<engine::BoxCollider>();
  if (!zone || !own) return false;
  const engine::Bounds zoneBounds = zone->bounds();
  const engine::Bounds ownBounds = own->bounds();
  const float x = ownBounds.center.x;
  const float half = ownBounds.size.x * 0.5f;
  // Cargo centred at 100 and 40 wide, moving right, is held while the zone's left edge lies
  // between 100 and 120. For a zone from 110 to 150, a reversed push tests the edge at 150
  // instead, so the cargo can slide away.
  if (force > 0) {
    // Stops once its right half reaches over the zone's left edge.
    const float edge = zoneBounds.min().x;
    return edge > x && edge < x + half;
  }
  const float edge = zoneBounds.max().x;
  return edge > x - half && edge < x;
}

void CargoController::OnFrame() {
  if (force == 0) return;
  if (HeldAtStop()) return;
  // Force is a speed in units per second, so 50 moves the cargo 5 units in 0.1 s.
  transform().Translate({force * static_cast<float>(engine::Time::deltaTime()), 0, 0}, true);
}

void CargoController::DropForces() {
  contacts_.Clear();
  forceCount = 0;
  force = 0;
}

void CargoController::OnDestroyed() {
  contacts_.Clear();
  TrackableBehaviour::OnDestroyed();
}

void CargoController::SaveState() {
  TrackableBehaviour::SaveState();
  hasCheckpoint_ = true;
  // The saved position is relative to the parent, so both are needed to put the cargo back.
  cpParent_ = engine::RefTo(transform().parent());
  cpLocalPosition_ = transform().localPosition();
}

void CargoController::LoadState() {
  TrackableBehaviour::LoadState();
  KillAllTweens();
  if (!hasCheckpoint_) return;
  engine::Transform* parent = cpParent_.get();
  // The parent is restored first, because the local position below is measured from it.
  if (parent != transform().parent()) transform().SetParent(parent, false);
  transform().SetLocalPosition(cpLocalPosition_);
  // Clears the speed gained since the save, which would otherwise carry the cargo off its restored
  // place.
  if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetVelocity({});
}
