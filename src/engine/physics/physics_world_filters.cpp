/*
 * Decides which pairs of colliders may meet and which colliders a query accepts. Solids and zones
 * each have a matrix with one 32-bit row per layer, and pairs set apart one by one sit in a single
 * set that both kinds consult. Box2D asks about solids through the contact filter and keeps its
 * contacts between steps, so a change to those rules has to refilter fixtures, while the zone pass
 * reads its rules anew on each run.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world_internal.hpp"

// Who meets whom: the layer matrices for solids and zones, pairs of
// colliders set apart, and what queries accept.

namespace engine {

using physics_units::kMetresPerUnit;
using physics_units::kUnitsPerMetre;
using physics_units::ToMetres;
using physics_units::ToUnits;
using namespace physics_internal;

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // A layer outside 0 to 31 counts as layer 0, which keeps the row index and the shifts in range.
  a = ClampLayer(a);
  b = ClampLayer(b);
  // Each change has every collider filtered again: a setting that stays
  // as it is costs nothing.
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  // Both rows change, so the answer is the same whichever collider is asked about first: for
  // layers 3 and 5, bit 5 of row 3 and bit 3 of row 5.
  if (ignore) {
    solidMatrix_[a] &= ~(1u << b);
    solidMatrix_[b] &= ~(1u << a);
  } else {
    solidMatrix_[a] |= 1u << b;
    solidMatrix_[b] |= 1u << a;
  }
  RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return (solidMatrix_[ClampLayer(a)] & (1u << ClampLayer(b))) == 0;
}

// Needs no refilter: a zone pair ignored now is missing from the next pass's list and so gets its
// exit call.
void PhysicsWorld::IgnoreLayerZones(int a, int b, bool ignore) {
  a = ClampLayer(a);
  b = ClampLayer(b);
  if (ignore) {
    zoneMatrix_[a] &= ~(1u << b);
    zoneMatrix_[b] &= ~(1u << a);
  } else {
    zoneMatrix_[a] |= 1u << b;
    zoneMatrix_[b] |= 1u << a;
  }
}

bool PhysicsWorld::GetIgnoreLayerZones(int a, int b) const {
  return (zoneMatrix_[ClampLayer(a)] & (1u << ClampLayer(b))) == 0;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (a.world_ != this || b.world_ != this) return;
  std::uint64_t key = PairKey(a.id_, b.id_);
  if (ignore) {
    ignoredPairs_.insert(key);
  } else {
    ignoredPairs_.erase(key);
  }
  if (a.binding_.fixture) a.binding_.fixture->Refilter();
  if (b.binding_.fixture) b.binding_.fixture->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(PairKey(a.id_, b.id_)) > 0;
}

void PhysicsWorld::RefilterAll() {
  for (Collider* c : colliders_)
    if (c->binding_.fixture) c->binding_.fixture->Refilter();
}

// The lower id goes in the upper half, so (7, 3) and (3, 7) give one key, and sorted keys run by
// lower id, then higher.
std::uint64_t PhysicsWorld::PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

Collider* PhysicsWorld::FromFixture(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool PhysicsWorld::TakesPart(const Collider& c) const {
  return c.world_ == this && c.live_ && !c.IsDestroying();
}

bool PhysicsWorld::SolidAllowed(const Collider& a, const Collider& b) const {
  if ((solidMatrix_[a.binding_.layer] & (1u << b.binding_.layer)) == 0) return false;
  return ignoredPairs_.empty() || ignoredPairs_.count(PairKey(a.id_, b.id_)) == 0;
}

bool PhysicsWorld::ZoneAllowed(const Collider& a, const Collider& b) const {
  if ((zoneMatrix_[a.binding_.layer] & (1u << b.binding_.layer)) == 0) return false;
  return ignoredPairs_.empty() || ignoredPairs_.count(PairKey(a.id_, b.id_)) == 0;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  switch (q) {
    case QueryTriggerInteraction::Ignore: return false;
    case QueryTriggerInteraction::Collide: return true;
    case QueryTriggerInteraction::UseGlobal: break;
  }
  return queriesHitTriggers_;
}

bool PhysicsWorld::QueryAccepts(const Collider& c, int layerMask, bool hitTriggers) const {
  if (!c.binding_.fixture || !TakesPart(c)) return false;
  if (c.isTrigger_ && !hitTriggers) return false;
  int layer = ClampLayer(c.gameObject().layer());
  // A mask of -1 has all its bits set and so accepts every layer.
  return (static_cast<std::uint32_t>(layerMask) & (1u << layer)) != 0;
}

bool PhysicsWorld::RoomForContact(const b2Body& a, const b2Body& b) {
  // Only between two moving bodies: what stands on the ground, or on a
  // platform, always touches it.
  if (a.GetType() != b2_dynamicBody || b.GetType() != b2_dynamicBody) return true;
  auto full = [](const b2Body& body) {
    int n = 0;
    // This list also holds contacts whose fixtures are near but not touching, and they count
    // towards the limit. The walk stops once the limit is reached, and one full body is enough to
    // refuse the pair.
    for (const b2ContactEdge* e = body.GetContactList(); e; e = e->next)
      if (++n >= kMaxContactsPerBody) return true;
    return false;
  };
  if (!full(a) && !full(b)) return true;
  if (!warnedCrowd_) {
    warnedCrowd_ = true;
    log::Warning("Physics: a moving body is in contact with {} others already; further bodies piled on it pass "
                 "through it until there is room",
                 kMaxContactsPerBody);
  }
  return false;
}

}  // namespace engine
