#include "engine/physics/physics_world.hpp"

#include <algorithm>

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

std::vector<std::uint64_t> PhysicsWorld::FindZonePairs() const {
  // Every collider of a rigid body looks around itself; a pair of two such
  // colliders is taken from the lower id's side.
  std::vector<std::uint64_t> zones;
  for (Collider* c : colliders_) {
    if (!c->binding_.fixture || !c->binding_.body) continue;
    OrientedBox box = WorldBoxMetres(*c);
    bool trigger = c->binding_.fixture->IsSensor();
    Query(*world_, AabbOf(box), [&](b2Fixture* f) {
      Collider* o = FromFixture(f);
      if (o == c || o->binding_.body == c->binding_.body) return true;
      if (!trigger && !f->IsSensor()) return true;
      if (o->binding_.body && o->id_ < c->id_) return true;
      if (!ZoneAllowed(*c, *o)) return true;
      if (box.Overlaps(WorldBoxMetres(*o))) zones.push_back(PairKey(c->id_, o->id_));
      return true;
    });
  }
  std::sort(zones.begin(), zones.end());
  zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
  return zones;
}

std::vector<PhysicsWorld::ContactInfo> PhysicsWorld::FindContacts() const {
  // Box2D's touching pairs after the step.
  std::vector<ContactInfo> contacts;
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
  return contacts;
}

void PhysicsWorld::CollectEvents() {
  std::vector<std::uint64_t> zones = FindZonePairs();
  contacts_ = FindContacts();
  std::vector<std::uint64_t> touching;
  touching.reserve(contacts_.size());
  for (const ContactInfo& info : contacts_) touching.push_back(info.key);

  events_.clear();
  QueueChanges(zonePairs_, zones, EventKind::ZoneEnter, EventKind::ZoneStay, EventKind::ZoneExit, false);
  QueueChanges(contactPairs_, touching, EventKind::ContactEnter, EventKind::ContactStay, EventKind::ContactExit,
               true);
  zonePairs_ = std::move(zones);
  contactPairs_ = std::move(touching);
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
  for (std::uint64_t key : before)
    if (!std::binary_search(now.begin(), now.end(), key) && exitable(key)) events_.push_back({exit, lo(key), hi(key), -1});
  // Enters before stays; a contact's events carry its index in contacts_.
  std::vector<PendingEvent> stays;
  for (std::size_t i = 0; i < now.size(); ++i) {
    std::uint64_t key = now[i];
    int contact = withContacts ? static_cast<int>(i) : -1;
    if (std::binary_search(before.begin(), before.end(), key))
      stays.push_back({stay, lo(key), hi(key), contact});
    else
      events_.push_back({enter, lo(key), hi(key), contact});
  }
  events_.insert(events_.end(), stays.begin(), stays.end());
}

void PhysicsWorld::Deliver() {
  // Game code may query, enable, disable and destroy while the calls run:
  // work on our own copies.
  std::vector<PendingEvent> events = std::move(events_);
  events_.clear();
  std::vector<ContactInfo> contacts = std::move(contacts_);
  contacts_.clear();
  for (const PendingEvent& e : events) {
    DeliverSide(e, e.a, e.b, true, contacts);
    DeliverSide(e, e.b, e.a, false, contacts);
  }
}

Collider* PhysicsWorld::Find(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

const std::vector<Ref<Behaviour>>& PhysicsWorld::Listeners(Collider& c) {
  Collider::Binding& b = c.binding_;
  std::uint64_t version = Runtime::Instance().structureVersion();
  if (b.listenersVersion == version) return b.listeners;
  b.listeners.clear();
  b.listenersVersion = version;
  auto add = [&](const GameObject& g) {
    for (const auto& component : g.components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour && !dynamic_cast<Collider*>(behaviour)) b.listeners.push_back(RefTo(*behaviour));
    }
  };
  add(c.gameObject());
  // A child collider's calls also reach its body's object.
  Rigidbody* body = c.attachedRigidbody();
  if (body && &body->gameObject() != &c.gameObject()) add(body->gameObject());
  return b.listeners;
}

void PhysicsWorld::DeliverSide(const PendingEvent& e, std::uint32_t self, std::uint32_t other, bool selfIsA,
                               const std::vector<ContactInfo>& contacts) {
  Collider* me = Find(self);
  Collider* them = Find(other);
  // A collider switched off or destroyed earlier in this delivery hears
  // nothing more, and nothing more is said about it.
  if (!me || !them || !TakesPart(*me) || !TakesPart(*them)) return;
  // Copied: a call may change the structure and so the cached list.
  std::vector<Ref<Behaviour>> listeners = Listeners(*me);
  if (listeners.empty()) return;

  Collision collision;
  bool contact = e.kind == EventKind::ContactEnter || e.kind == EventKind::ContactStay ||
                 e.kind == EventKind::ContactExit;
  if (contact) {
    Rigidbody* theirBody = them->attachedRigidbody();
    collision.collider = RefTo(*them);
    collision.rigidbody = RefTo(theirBody);
    collision.gameObject = theirBody ? theirBody->gameObjectRef() : them->gameObjectRef();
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
      Rigidbody* myBody = me->attachedRigidbody();
      mine = myBody ? myBody->velocity() : Vector3{};
      theirs = theirBody ? theirBody->velocity() : Vector3{};
    }
    collision.relativeVelocity = theirs - mine;
  }

  // The other collider stays alive for the length of the calls, whatever
  // they do to the scene.
  std::shared_ptr<Object> keep = them->shared_from_this();
  for (const Ref<Behaviour>& listener : listeners) {
    std::shared_ptr<Behaviour> b = listener.lock();
    if (!b || !b->created()) continue;
    switch (e.kind) {
      case EventKind::ZoneEnter: Runtime::SafeCall(*b, "OnZoneEnter", [&] { b->OnZoneEnter(*them); }); break;
      case EventKind::ZoneStay: Runtime::SafeCall(*b, "OnZoneStay", [&] { b->OnZoneStay(*them); }); break;
      case EventKind::ZoneExit: Runtime::SafeCall(*b, "OnZoneExit", [&] { b->OnZoneExit(*them); }); break;
      case EventKind::ContactEnter:
        Runtime::SafeCall(*b, "OnContactEnter", [&] { b->OnContactEnter(collision); });
        break;
      case EventKind::ContactStay:
        Runtime::SafeCall(*b, "OnContactStay", [&] { b->OnContactStay(collision); });
        break;
      case EventKind::ContactExit:
        Runtime::SafeCall(*b, "OnContactExit", [&] { b->OnContactExit(collision); });
        break;
    }
  }
}

}  // namespace engine
