#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world_internal.hpp"

// The world itself: construction, settings, which components take part,
// and the order of one step. The filters, the sync of transforms, the
// zone and contact events and the queries have files of their own.

namespace engine {

using physics_units::kMetresPerUnit;
using physics_units::kUnitsPerMetre;
using physics_units::ToMetres;
using physics_units::ToUnits;
using namespace physics_internal;

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravity * kMetresPerUnit))),
      filter_(std::make_unique<ContactFilter>(*this)) {
  world_->SetAllowSleeping(false);  // determinism: nothing ever dozes off
  world_->SetContactFilter(filter_.get());
  // Only the colliders under objects that moved are looked at again.
  Runtime::Instance().SetTransformWatcher(this);
  solidMatrix_.fill(0xFFFFFFFFu);
  zoneMatrix_.fill(0xFFFFFFFFu);
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (none should) must not call back.
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->binding_ = {};
  }
  for (Rigidbody* r : bodies_) {
    r->world_ = nullptr;
    r->body_ = nullptr;
  }
}

void PhysicsWorld::SetGravity(Vector3 g) {
  if (!physics_limits::Finite(Vector2{g.x, g.y})) {
    log::Warning("Physics: the gravity ({}, {}) is no number; it stays ({}, {})", g.x, g.y, gravity_.x, gravity_.y);
    return;
  }
  gravity_ = {g.x, g.y, 0};
  world_->SetGravity(ToMetres(g));
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return;
  layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
  static const std::string none;
  if (layer < 0 || layer >= 32) return none;
  return layerNames_[static_cast<std::size_t>(layer)];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < layerNames_.size(); ++i)
    if (layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.id_ = nextId_++;
  c.binding_ = {};
  colliders_.push_back(&c);
  if (byId_.size() <= c.id_) byId_.resize(c.id_ + 1, nullptr);
  byId_[c.id_] = &c;
  byObject_.Add(&c.gameObject(), &c);
  dirty_ = bindingsDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  ++retired_;
  DestroyFixture(c);
  DestroyStaticBody(c);
  PurgePairs(c.id_);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  byId_[c.id_] = nullptr;
  byObject_.Remove(&c.gameObject(), &c);
  c.world_ = nullptr;
  c.binding_ = {};
}

void PhysicsWorld::Register(Rigidbody& r) {
  if (r.world_ == this) return;
  r.world_ = this;
  r.body_ = nullptr;
  r.live_ = false;
  r.settingsDirty_ = r.massDirty_ = true;
  bodies_.push_back(&r);
  dirty_ = bindingsDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& r) {
  if (r.world_ != this) return;
  // Its colliders become static ones at the next sync.
  for (Collider* c : colliders_) {
    if (c->binding_.body != &r) continue;
    DestroyFixture(*c);
    c->binding_.body = nullptr;
    c->binding_.shapeDirty = true;
  }
  if (r.body_) world_->DestroyBody(r.body_);
  r.body_ = nullptr;
  r.live_ = false;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &r), bodies_.end());
  r.world_ = nullptr;
  dirty_ = bindingsDirty_ = true;
}

void PhysicsWorld::Retire(Collider& c) {
  ++retired_;
  if (c.world_ != this) return;
  DestroyFixture(c);
  DestroyStaticBody(c);
  PurgePairs(c.id_);
}

void PhysicsWorld::DestroyFixture(Collider& c) {
  b2Fixture* f = c.binding_.fixture;
  if (!f) return;
  if (f->GetBody()->GetType() == b2_staticBody) ++staticsVersion_;
  f->GetBody()->DestroyFixture(f);
  c.binding_.fixture = nullptr;
  c.binding_.shared = false;
  c.binding_.shapeDirty = true;
  if (c.binding_.body) c.binding_.body->massDirty_ = massPending_ = true;
}

void PhysicsWorld::DestroyStaticBody(Collider& c) {
  if (!c.binding_.staticBody) return;
  ++staticsVersion_;
  world_->DestroyBody(c.binding_.staticBody);
  c.binding_.staticBody = nullptr;
}

void PhysicsWorld::PurgePairs(std::uint32_t id) {
  auto involves = [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  };
  zonePairs_.erase(std::remove_if(zonePairs_.begin(), zonePairs_.end(), involves), zonePairs_.end());
  contactPairs_.erase(std::remove_if(contactPairs_.begin(), contactPairs_.end(), involves), contactPairs_.end());
}

void PhysicsWorld::PhysicsStep(double fixedDelta) {
  Sync(true);
  int dynamic = 0;
  for (Rigidbody* r : bodies_) {
    if (!r->live_) continue;
    const b2Body* body = r->body_;
    r->frozenX_ = body->GetPosition().x;
    r->frozenY_ = body->GetPosition().y;
    r->stepStartVelocity_ = Vector3(ToUnits(body->GetLinearVelocity()));
    dynamic += !r->isKinematic_;
  }
  LimitContinuousCollision(dynamic);
  world_->Step(static_cast<float>(fixedDelta), kVelocityIterations, kPositionIterations);
  // One pass over the bodies while they are at hand: each is kept finite,
  // held on its frozen axes, then its pose goes back to its transform.
  for (Rigidbody* r : bodies_) {
    if (!r->live_) continue;
    KeepBodyFinite(*r);
    HoldFrozenAxes(*r);
    PullBack(*r);
  }
  seenTransforms_ = Runtime::Instance().transformVersion();
  CollectEvents();
  Deliver();
}

void PhysicsWorld::LimitContinuousCollision(int dynamic) {
  // Continuous collision (no fast body passes through a thin floor) costs
  // Box2D a pass over every contact for each body it stops; in a pile of
  // thousands of contacts one step would take seconds. Above the limit the
  // step is discrete; below it again, continuous.
  // Bodies are counted too (`dynamic`, the live moving ones): the contacts
  // of bodies that have just come together are only made inside the step.
  const bool pile = world_->GetContactCount() > kMaxContactsForContinuous || dynamic > kMaxBodiesForContinuous;
  if (pile == !world_->GetContinuousPhysics()) return;
  world_->SetContinuousPhysics(!pile);
  if (pile && !warnedPile_) {
    warnedPile_ = true;
    log::Warning("Physics: {} moving bodies and {} contacts in one step (more than {} or {}): continuous collision is "
                 "off while there are so many, so fast bodies may pass through thin ones",
                 dynamic, world_->GetContactCount(), kMaxBodiesForContinuous, kMaxContactsForContinuous);
  }
}

void PhysicsWorld::KeepBodyFinite(Rigidbody& r) {
  // Every input is checked, so this is the last line only: a body the solver
  // sent beyond any number goes back to where it started the step, at rest,
  // and an overfast one is slowed to the limit.
  b2Body* body = r.body_;
  b2Vec2 p = body->GetPosition();
  b2Vec2 v = body->GetLinearVelocity();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->GetAngle()) || !std::isfinite(v.x) ||
      !std::isfinite(v.y) || !std::isfinite(body->GetAngularVelocity())) {
    physics_limits::WarnOnce(r.warned_, physics_limits::kWarnedSolver, r,
                             "left the step at no number; it is put back where the step began, at rest");
    body->SetTransform({r.frozenX_, r.frozenY_}, std::isfinite(r.pushedA_) ? r.pushedA_ : 0.0f);
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
    return;
  }
  const float maxSpeed = physics_limits::kMaxSpeed * kMetresPerUnit;
  if (v.LengthSquared() > maxSpeed * maxSpeed) body->SetLinearVelocity((maxSpeed / v.Length()) * v);
}

void PhysicsWorld::HoldFrozenAxes(Rigidbody& r) {
  // Box2D has no frozen axis: the coordinate goes back and its speed to 0.
  if (r.isKinematic_) return;
  bool fx = HasAll(r.constraints_, RigidbodyConstraints::FreezePositionX);
  bool fy = HasAll(r.constraints_, RigidbodyConstraints::FreezePositionY);
  if (!fx && !fy) return;
  b2Vec2 p = r.body_->GetPosition();
  b2Vec2 v = r.body_->GetLinearVelocity();
  if (fx) {
    p.x = r.frozenX_;
    v.x = 0;
  }
  if (fy) {
    p.y = r.frozenY_;
    v.y = 0;
  }
  r.body_->SetTransform(p, r.body_->GetAngle());
  r.body_->SetLinearVelocity(v);
}

void PhysicsWorld::PullBack(Rigidbody& r) {
  if (r.body_->GetType() != b2_dynamicBody) return;
  b2Vec2 p = r.body_->GetPosition();
  float a = r.body_->GetAngle();
  if (p.x == r.pushedX_ && p.y == r.pushedY_ && a == r.pushedA_) return;
  Transform& t = r.transform();
  Vector2 u = ToUnits(p);
  t.SetPosition({u.x, u.y, t.position().z});
  if (a != r.pushedA_ && !r.body_->IsFixedRotation()) {
    Vector3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, a * mathf::Rad2Deg});
  }
  r.syncedPos_ = t.position();
  r.syncedAngle_ = t.eulerAngles().z;
  r.chainStamp_ = ChainStamp(t);
  r.pushedX_ = p.x;
  r.pushedY_ = p.y;
  r.pushedA_ = a;
}

}  // namespace engine
