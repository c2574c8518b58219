#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world_internal.hpp"

// Zone and contact events: finding this step's overlapping and touching
// pairs, comparing them with the previous step's, and delivering the
// enter, stay and exit calls.

namespace engine {

using physics_units::kMetresPerUnit;
using physics_units::kUnitsPerMetre;
using physics_units::ToMetres;
using physics_units::ToUnits;
using namespace physics_internal;

void PhysicsWorld::FindZonePairs(std::vector<std::uint64_t>& zones) {
  // Every collider of a rigid body (a fixture of its Box2D body) looks
  // around itself. Each pair is tested from its lower id's side, and the
  // pairs are sorted at the end, so the order of the bodies does not matter.
  zones.clear();
  for (const Rigidbody* r : bodies_) {
    if (!r->body_) continue;
    for (const b2Fixture* own = r->body_->GetFixtureList(); own; own = own->GetNext()) {
      Collider* c = FromFixture(own);
      const OrientedBox box = WorldBoxMetres(*c);
      const Vector2 boxLo = box.Min(), boxHi = box.Max();
      const bool trigger = own->IsSensor();
      // Static colliders: those near it, kept from step to step.
      const std::uint32_t layers = zoneMatrix_[c->binding_.layer];
      // Boxes whose rectangles lie clearly apart cannot overlap; the margin
      // (far above the rounding at any distance from the origin) leaves
      // every close call to the exact test.
      const float apart = 1e-4f + 1e-5f * (std::fabs(box.center.x) + std::fabs(box.center.y));  // metres
      const Vector2 lo = boxLo - Vector2{apart, apart}, hi = boxHi + Vector2{apart, apart};
      for (const Collider::Binding::NearStatic& o : NearbyStatics(*c, boxLo, boxHi)) {
        if (o.hi.x < lo.x || o.lo.x > hi.x || o.hi.y < lo.y || o.lo.y > hi.y) continue;
        if (!trigger && !o.sensor) continue;
        if (!((layers >> o.layer) & 1u)) continue;
        const std::uint64_t key = PairKey(c->id_, o.id);
        if (!ignoredPairs_.empty() && ignoredPairs_.count(key)) continue;
        if (box.Overlaps(o.box)) zones.push_back(key);
      }
      // Other bodies' colliders: a pair needs a zone, so the zones look.
      if (!trigger) continue;
      Query(*world_, AabbOf(box), [&](b2Fixture* f) {
        Collider* o = FromFixture(f);
        if (!o->binding_.body || o->binding_.body == c->binding_.body) return true;
        if (f->IsSensor() && o->id_ < c->id_) return true;  // that zone's own look finds the pair
        if (!ZoneAllowed(*c, *o)) return true;
        const bool overlap = c->id_ < o->id_ ? box.Overlaps(WorldBoxMetres(*o)) : WorldBoxMetres(*o).Overlaps(box);
        if (overlap) zones.push_back(PairKey(c->id_, o->id_));
        return true;
      });
    }
  }
  // Each collider's statics are in id order, so where the bodies come
  // before the zones they meet (in id order too), the pairs are already.
  if (!std::is_sorted(zones.begin(), zones.end())) std::sort(zones.begin(), zones.end());
  zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
}

const std::vector<Collider::Binding::NearStatic>& PhysicsWorld::NearbyStatics(Collider& c, Vector2 lo, Vector2 hi) {
  const Collider::Binding& b = c.binding_;
  if (b.nearbyVersion == staticsVersion_ && lo.x >= b.reachLo.x && lo.y >= b.reachLo.y && hi.x <= b.reachHi.x &&
      hi.y <= b.reachHi.y)
    return b.nearbyStatics;
  FindNearbyStatics(c, lo, hi);
  return b.nearbyStatics;
}

void PhysicsWorld::FindNearbyStatics(Collider& c, Vector2 lo, Vector2 hi) {
  // A metre (100 units) beyond its box: a collider moving a few units a
  // step, or swinging to and fro, looks again seldom or never.
  constexpr float kReach = 1.0f;  // metres
  Collider::Binding& b = c.binding_;
  b.nearbyStatics.clear();
  b.reachLo = {lo.x - kReach, lo.y - kReach};
  b.reachHi = {hi.x + kReach, hi.y + kReach};
  b.nearbyVersion = staticsVersion_;
  b2AABB reach;
  reach.lowerBound = {b.reachLo.x, b.reachLo.y};
  reach.upperBound = {b.reachHi.x, b.reachHi.y};
  // Anything Box2D files under the area: its own boxes hold the fixtures'.
  Query(*world_, reach, [&](b2Fixture* f) {
    Collider* o = FromFixture(f);
    if (o->binding_.body) return true;
    const OrientedBox near = WorldBoxMetres(*o);
    b.nearbyStatics.push_back({o->id_, o->binding_.layer, f->IsSensor(), near, near.Min(), near.Max()});
    return true;
  });
  std::sort(b.nearbyStatics.begin(), b.nearbyStatics.end(),
            [](const Collider::Binding::NearStatic& x, const Collider::Binding::NearStatic& y) { return x.id < y.id; });
}

void PhysicsWorld::FindContacts(std::vector<ContactInfo>& contacts) const {
  // Box2D's touching pairs after the step.
  contacts.clear();
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    Collider* a = FromFixture(k->GetFixtureA());
    Collider* b = FromFixture(k->GetFixtureB());
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    b2Vec2 n = wm.normal;  // from A towards B
    if (a->id_ > b->id_) {
      std::swap(a, b);
      n = -n;
    }
    ContactInfo info{PairKey(a->id_, b->id_), a, b, {}, 0, {}, {}};
    info.pointCount = std::min(k->GetManifold()->pointCount, static_cast<int>(info.points.size()));
    for (int i = 0; i < info.pointCount; ++i) {
      Vector2 p = ToUnits(wm.points[i]);
      info.points[static_cast<std::size_t>(i)] = {{p.x, p.y, 0}, {n.x, n.y, 0}, wm.separations[i] * kUnitsPerMetre};
    }
    // The bodies' speeds as they met, before the step's solver stopped them.
    info.velocityA = a->binding_.body ? a->binding_.body->stepStartVelocity_ : Vector3{};
    info.velocityB = b->binding_.body ? b->binding_.body->stepStartVelocity_ : Vector3{};
    contacts.push_back(std::move(info));
  }
  std::sort(contacts.begin(), contacts.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
}

void PhysicsWorld::CollectEvents() {
  // Into lists kept from step to step: a step allocates nothing once the
  // lists have grown to the scene's size.
  std::vector<std::uint64_t>& zones = zonesNow_;
  std::vector<std::uint64_t>& touching = touchingNow_;
  FindZonePairs(zones);
  FindContacts(contacts_);
  touching.clear();
  for (const ContactInfo& info : contacts_) touching.push_back(info.key);

  events_.clear();
  QueueChanges(zonePairs_, zones, EventKind::ZoneEnter, EventKind::ZoneStay, EventKind::ZoneExit, false);
  QueueChanges(contactPairs_, touching, EventKind::ContactEnter, EventKind::ContactStay, EventKind::ContactExit,
               true);
  zonePairs_.swap(zones);
  contactPairs_.swap(touching);
}

void PhysicsWorld::QueueChanges(const std::vector<std::uint64_t>& before, const std::vector<std::uint64_t>& now,
                                EventKind enter, EventKind stay, EventKind exit, bool withContacts) {
  auto lo = [](std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); };
  auto hi = [](std::uint64_t key) { return static_cast<std::uint32_t>(key); };
  // Pairs whose collider stopped taking part were forgotten already; a
  // pair that ends otherwise exits.
  auto exitable = [&](std::uint64_t key) {
    Collider* a = Find(lo(key));
    Collider* b = Find(hi(key));
    return a && b && TakesPart(*a) && TakesPart(*b);
  };
  // Both lists are sorted: one walk finds what ended, began and stayed.
  std::size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      std::uint64_t key = before[i++];
      if (exitable(key)) events_.push_back({exit, lo(key), hi(key), -1});
      continue;
    }
    // Enters before stays; a contact's events carry its index in contacts_.
    std::uint64_t key = now[j];
    int contact = withContacts ? static_cast<int>(j) : -1;
    if (i < before.size() && before[i] == key) {
      stays_.push_back({stay, lo(key), hi(key), contact});
      ++i;
    } else {
      enters_.push_back({enter, lo(key), hi(key), contact});
    }
    ++j;
  }
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  events_.insert(events_.end(), stays_.begin(), stays_.end());
  enters_.clear();
  stays_.clear();
}

void PhysicsWorld::Deliver() {
  // Game code may query, enable, disable and destroy while the calls run:
  // work on our own copies.
  std::vector<PendingEvent> events = std::move(events_);
  events_ = std::move(spareEvents_);  // the next step's, with room already
  events_.clear();
  std::vector<ContactInfo> contacts = std::move(contacts_);
  contacts_ = std::move(spareContacts_);
  contacts_.clear();
  // Every collider named here takes part now; until something is switched
  // off, destroyed or restructured, they all still do.
  const Runtime& rt = Runtime::Instance();
  const std::uint64_t epoch = ChangeEpoch(rt);
  for (const PendingEvent& e : events) {
    // Half the sides of a usual step have no listener: passed over here.
    if (!Silent(rt, e.a)) DeliverSide(rt, e, e.a, e.b, true, contacts, epoch);
    if (!Silent(rt, e.b)) DeliverSide(rt, e, e.b, e.a, false, contacts, epoch);
  }
  events.clear();
  spareEvents_ = std::move(events);
  contacts.clear();
  spareContacts_ = std::move(contacts);
}

std::uint64_t PhysicsWorld::ChangeEpoch(const Runtime& rt) const {
  return rt.structureVersion() + rt.destroyRequests() + retired_;
}

Collider* PhysicsWorld::Find(std::uint32_t id) const { return id < byId_.size() ? byId_[id] : nullptr; }

bool PhysicsWorld::Silent(const Runtime& rt, std::uint32_t id) const {
  // A collider nobody listens to is known as such until the structure
  // changes, without a look at it.
  return id < silentSince_.size() && silentSince_[id] == rt.structureVersion();
}

const std::vector<Collider::Binding::Listener>& PhysicsWorld::Listeners(Collider& c, std::uint64_t version) {
  if (c.binding_.listenersVersion != version) RebuildListeners(c, version);
  return c.binding_.listeners;
}

void PhysicsWorld::RebuildListeners(Collider& c, std::uint64_t version) {
  Collider::Binding& b = c.binding_;
  b.listeners.clear();
  auto add = [&](const GameObject& g) {
    for (const auto& component : g.components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour && !dynamic_cast<Collider*>(behaviour)) b.listeners.push_back({behaviour, RefTo(*behaviour)});
    }
  };
  add(c.gameObject());
  // A child collider's calls also reach its body's object.
  Rigidbody* body = c.attachedRigidbody();
  if (body && &body->gameObject() != &c.gameObject()) add(body->gameObject());
  b.listenersVersion = version;
}

void PhysicsWorld::DeliverSide(const Runtime& rt, const PendingEvent& e, std::uint32_t self, std::uint32_t other,
                               bool selfIsA, const std::vector<ContactInfo>& contacts, std::uint64_t epoch) {
  const std::uint64_t version = rt.structureVersion();
  Collider* me = Find(self);
  Collider* them = Find(other);
  if (!me || !them) return;
  if (Listeners(*me, version).empty()) {
    if (silentSince_.size() <= self) silentSince_.resize(byId_.size(), 0);
    silentSince_[self] = version;
    return;
  }
  // A collider switched off or destroyed earlier in this delivery hears
  // nothing more, and nothing more is said about it.
  if (ChangeEpoch(rt) != epoch && (!TakesPart(*me) || !TakesPart(*them))) return;

  // A zone call names only the other collider: no collision is made for it.
  const bool contact = e.kind == EventKind::ContactEnter || e.kind == EventKind::ContactStay ||
                       e.kind == EventKind::ContactExit;
  std::optional<Collision> collision;
  if (contact) collision.emplace(MakeCollision(e, *me, *them, selfIsA, contacts));
  CallListeners(rt, *me, *them, [&](Behaviour& b) {
    switch (e.kind) {
      case EventKind::ZoneEnter: Runtime::SafeCall(b, "OnZoneEnter", [&] { b.OnZoneEnter(*them); }); break;
      case EventKind::ZoneStay: Runtime::SafeCall(b, "OnZoneStay", [&] { b.OnZoneStay(*them); }); break;
      case EventKind::ZoneExit: Runtime::SafeCall(b, "OnZoneExit", [&] { b.OnZoneExit(*them); }); break;
      case EventKind::ContactEnter:
        Runtime::SafeCall(b, "OnContactEnter", [&] { b.OnContactEnter(*collision); });
        break;
      case EventKind::ContactStay:
        Runtime::SafeCall(b, "OnContactStay", [&] { b.OnContactStay(*collision); });
        break;
      case EventKind::ContactExit:
        Runtime::SafeCall(b, "OnContactExit", [&] { b.OnContactExit(*collision); });
        break;
    }
  });
}

template <class F>
void PhysicsWorld::CallListeners(const Runtime& rt, Collider& self, Collider& other, F call) {
  // Nothing is freed but by a change of structure (a destroy takes effect
  // between frames, a scene goes whole), so while the structure is as the
  // list found it, its behaviours and both colliders are all still there.
  const std::vector<Collider::Binding::Listener>& listeners = self.binding_.listeners;
  const std::uint64_t made = self.binding_.listenersVersion;
  const std::uint32_t selfId = self.id_, otherId = other.id_;
  for (std::size_t i = 0, n = listeners.size(); i < n; ++i) {
    if (rt.structureVersion() == made) {
      Behaviour& b = *listeners[i].behaviour;
      if (b.created()) call(b);
      continue;
    }
    // An earlier call changed the structure: a collider that left the
    // world may be gone with its list, and a behaviour is looked at
    // through its handle, held for its call.
    if (Find(selfId) != &self || Find(otherId) != &other || i >= listeners.size()) return;
    std::shared_ptr<Behaviour> held = listeners[i].ref.lock();
    if (held && held->created()) call(*held);
  }
}

Collision PhysicsWorld::MakeCollision(const PendingEvent& e, Collider& self, Collider& other, bool selfIsA,
                                      const std::vector<ContactInfo>& contacts) const {
  Collision collision;
  Rigidbody* theirBody = other.attachedRigidbody();
  collision.collider = RefTo(other);
  collision.rigidbody = RefTo(theirBody);
  collision.gameObject = theirBody ? theirBody->gameObjectRef() : other.gameObjectRef();
  Vector3 mine, theirs;
  if (e.contact >= 0) {
    const ContactInfo& info = contacts[static_cast<std::size_t>(e.contact)];
    // Stored from a towards b; the receiver wants it from the other side.
    float sign = selfIsA ? -1.0f : 1.0f;
    for (int i = 0; i < info.pointCount; ++i) {
      ContactPoint p = info.points[static_cast<std::size_t>(i)];
      p.normal = p.normal * sign;
      collision.contacts.push_back(p);
    }
    mine = selfIsA ? info.velocityA : info.velocityB;
    theirs = selfIsA ? info.velocityB : info.velocityA;
  } else {
    Rigidbody* myBody = self.attachedRigidbody();
    mine = myBody ? myBody->velocity() : Vector3{};
    theirs = theirBody ? theirBody->velocity() : Vector3{};
  }
  collision.relativeVelocity = theirs - mine;
  return collision;
}

}  // namespace engine
