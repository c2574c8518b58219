#include "engine/physics/physics_world.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using physics_units::kMetresPerUnit;
using physics_units::kUnitsPerMetre;
using physics_units::ToMetres;
using physics_units::ToUnits;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinHalfExtent = 1e-4f;   // metres: Box2D needs a real polygon
constexpr float kShapeTolerance = 1e-5f;  // metres: below this a shape is unchanged
constexpr float kFriction = 0.6f;
// "Unlimited" rays and sweeps still need an end for Box2D.
constexpr float kLongestCast = 1e6f;  // units

int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

template <class F>
struct QueryAdapter final : b2QueryCallback {
  explicit QueryAdapter(F f_) : f(std::move(f_)) {}
  bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
  F f;
};
template <class F>
void Query(b2World& world, const b2AABB& box, F f) {
  QueryAdapter<F> adapter(std::move(f));
  world.QueryAABB(&adapter, box);
}

template <class F>
struct RayAdapter final : b2RayCastCallback {
  explicit RayAdapter(F f_) : f(std::move(f_)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    return f(fixture, point, normal, fraction);
  }
  F f;
};

b2AABB AabbOf(const OrientedBox& box) {
  b2AABB a;
  Vector2 lo = box.Min(), hi = box.Max();
  a.lowerBound = {lo.x, lo.y};
  a.upperBound = {hi.x, hi.y};
  return a;
}

void Corners(const OrientedBox& box, b2Vec2 out[4]) {
  Vector2 x = box.axisX * box.half.x, y = box.axisY * box.half.y;
  Vector2 c = box.center;
  Vector2 p[4] = {c - x - y, c + x - y, c + x + y, c - x + y};
  for (int i = 0; i < 4; ++i) out[i] = {p[i].x, p[i].y};
}

bool SameShape(Vector2 c0, Vector2 h0, float a0, Vector2 c1, Vector2 h1, float a1) {
  return std::fabs(c0.x - c1.x) <= kShapeTolerance && std::fabs(c0.y - c1.y) <= kShapeTolerance &&
         std::fabs(h0.x - h1.x) <= kShapeTolerance && std::fabs(h0.y - h1.y) <= kShapeTolerance &&
         std::fabs(a0 - a1) <= 1e-6f;
}

RaycastHit MakeHit(Collider& c, Vector3 point, Vector3 normal, float distance) {
  RaycastHit h;
  h.collider = RefTo(c);
  h.rigidbody = RefTo(c.attachedRigidbody());
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

}  // namespace

// Box2D asks this before it pairs two solid fixtures (and again after a
// refilter). Zones never pair inside Box2D: the world's own pass sees them.
class PhysicsWorld::ContactFilter final : public b2ContactFilter {
 public:
  explicit ContactFilter(PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    return world_.SolidAllowed(*FromFixture(a), *FromFixture(b));
  }

 private:
  PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravity * kMetresPerUnit))),
      filter_(std::make_unique<ContactFilter>(*this)) {
  world_->SetAllowSleeping(false);  // determinism: nothing ever dozes off
  world_->SetContactFilter(filter_.get());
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

// --- settings ---------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = {g.x, g.y, 0};
  world_->SetGravity(ToMetres(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = ClampLayer(a);
  b = ClampLayer(b);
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

void PhysicsWorld::RefilterAll() {
  for (Collider* c : colliders_)
    if (c->binding_.fixture) c->binding_.fixture->Refilter();
}

// --- filters ------------------------------------------------------------------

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
  return (static_cast<std::uint32_t>(layerMask) & (1u << layer)) != 0;
}

OrientedBox PhysicsWorld::WorldBoxMetres(const Collider& c) const {
  const b2Body* body = c.binding_.fixture->GetBody();
  const b2Transform& xf = body->GetTransform();
  b2Vec2 center = b2Mul(xf, b2Vec2(c.binding_.localCenter.x, c.binding_.localCenter.y));
  return OrientedBox::Make({center.x, center.y}, c.binding_.localHalf, body->GetAngle() + c.binding_.localAngle);
}

// --- registration -----------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.id_ = nextId_++;
  c.binding_ = {};
  colliders_.push_back(&c);
  byId_[c.id_] = &c;
  dirty_ = bindingsDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  DestroyFixture(c);
  DestroyStaticBody(c);
  PurgePairs(c.id_);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  byId_.erase(c.id_);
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
  if (c.world_ != this) return;
  DestroyFixture(c);
  DestroyStaticBody(c);
  PurgePairs(c.id_);
}

void PhysicsWorld::DestroyFixture(Collider& c) {
  b2Fixture* f = c.binding_.fixture;
  if (!f) return;
  f->GetBody()->DestroyFixture(f);
  c.binding_.fixture = nullptr;
  c.binding_.shapeDirty = true;
  if (c.binding_.body) c.binding_.body->massDirty_ = true;
}

void PhysicsWorld::DestroyStaticBody(Collider& c) {
  if (!c.binding_.staticBody) return;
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

// --- sync -------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(false); }

void PhysicsWorld::Sync(bool step) {
  Runtime& rt = Runtime::Instance();
  bool structure = rt.structureVersion() != seenStructure_;
  bool moved = rt.transformVersion() != seenTransforms_;
  if (!step && !dirty_ && !structure && !moved) return;

  if (structure || bindingsDirty_) {
    Rebind();
    seenStructure_ = rt.structureVersion();
    bindingsDirty_ = false;
  }
  for (Rigidbody* r : bodies_) {
    UpdateBody(*r);
    if (r->live_) PushPose(*r, false, structure);
  }
  std::vector<b2Body*> touched;
  for (Collider* c : colliders_) UpdateCollider(*c, touched, structure);
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  // A shape rewritten in place reaches the broad phase through the body.
  for (b2Body* b : touched) b->SetTransform(b->GetPosition(), b->GetAngle());
  for (Rigidbody* r : bodies_)
    if (r->live_ && r->massDirty_) ApplyMass(*r);
  dirty_ = false;
  seenTransforms_ = rt.transformVersion();
}

void PhysicsWorld::Rebind() {
  for (Collider* c : colliders_) {
    Rigidbody* r = c->gameObject().GetComponentInParent<Rigidbody>();
    if (r && r->world_ != this) r = nullptr;
    if (r == c->binding_.body) continue;
    DestroyFixture(*c);
    if (r) DestroyStaticBody(*c);
    c->binding_.body = r;
    c->binding_.shapeDirty = true;
  }
}

void PhysicsWorld::UpdateBody(Rigidbody& r) {
  const GameObject& g = r.gameObject();
  bool live = g.activeInHierarchy() && g.scene().live();
  if (live && !r.body_) {
    b2BodyDef def;
    def.type = r.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.allowSleep = false;
    Vector3 p = r.transform().position();
    def.position = ToMetres(p);
    def.angle = r.transform().eulerAngles().z * mathf::Deg2Rad;
    r.body_ = world_->CreateBody(&def);
    r.body_->SetLinearVelocity(ToMetres(r.velocity_));
    r.body_->SetAngularVelocity(r.angularVelocity_);
    r.settingsDirty_ = r.massDirty_ = true;
    r.live_ = true;
    PushPose(r, true, true);
  } else if (live && !r.live_) {
    r.body_->SetEnabled(true);
    r.body_->SetLinearVelocity(ToMetres(r.velocity_));
    r.body_->SetAngularVelocity(r.angularVelocity_);
    r.live_ = true;
    PushPose(r, true, true);
  } else if (!live && r.live_) {
    // A deactivated body wakes up at rest.
    r.velocity_ = {};
    r.angularVelocity_ = 0;
    r.body_->SetEnabled(false);
    r.live_ = false;
  }
  if (!r.body_ || !r.settingsDirty_) return;
  r.settingsDirty_ = false;
  b2BodyType type = r.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  if (r.body_->GetType() != type) r.body_->SetType(type);
  if (r.isKinematic_) {
    r.body_->SetLinearVelocity({0, 0});
    r.body_->SetAngularVelocity(0);
  }
  r.body_->SetGravityScale(r.useGravity_ ? 1.0f : 0.0f);
  r.body_->SetLinearDamping(r.drag_);
  r.body_->SetAngularDamping(r.angularDrag_);
  r.body_->SetFixedRotation(HasAll(r.constraints_, RigidbodyConstraints::FreezeRotationZ));
  r.massDirty_ = true;
}

std::uint64_t PhysicsWorld::ChainStamp(const Transform& t) {
  std::uint64_t sum = 0;
  for (const Transform* p = &t; p; p = p->parent()) sum += p->version();
  return sum;
}

void PhysicsWorld::PushPose(Rigidbody& r, bool force, bool recheck) {
  const Transform& t = r.transform();
  std::uint64_t stamp = ChainStamp(t);
  if (!force && !recheck && stamp == r.chainStamp_) return;
  r.chainStamp_ = stamp;
  Vector3 p = t.position();
  float angle = t.eulerAngles().z;
  if (!force && p == r.syncedPos_ && angle == r.syncedAngle_) return;
  r.body_->SetTransform(ToMetres(p), angle * mathf::Deg2Rad);
  r.syncedPos_ = p;
  r.syncedAngle_ = angle;
  r.pushedX_ = r.body_->GetPosition().x;
  r.pushedY_ = r.body_->GetPosition().y;
  r.pushedA_ = r.body_->GetAngle();
}

void PhysicsWorld::ComputeLocalShape(Collider& c, Vector2& center, Vector2& half, float& angle) const {
  const Transform& t = c.transform();
  Vector3 scale = t.lossyScale();
  Vector3 size = Vector3::Scale(c.localSize(), scale);
  half = {std::max(std::fabs(size.x) * 0.5f * kMetresPerUnit, kMinHalfExtent),
          std::max(std::fabs(size.y) * 0.5f * kMetresPerUnit, kMinHalfExtent)};
  Rigidbody* r = c.binding_.body;
  if (!r || &r->gameObject() == &c.gameObject()) {
    // The body follows this very object: the box sits in its own frame.
    Vector3 local = Vector3::Scale(c.localCenter(), scale);
    center = {local.x * kMetresPerUnit, local.y * kMetresPerUnit};
    angle = 0;
    return;
  }
  // A child's box, placed in its body's frame.
  const Transform& bt = r->transform();
  Vector3 d = t.TransformPoint(c.localCenter()) - bt.position();
  float bodyAngle = bt.eulerAngles().z * mathf::Deg2Rad;
  float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
  center = {(d.x * cs - d.y * sn) * kMetresPerUnit, (d.x * sn + d.y * cs) * kMetresPerUnit};
  angle = t.eulerAngles().z * mathf::Deg2Rad - bodyAngle;
}

void PhysicsWorld::UpdateCollider(Collider& c, std::vector<b2Body*>& touched, bool recheck) {
  Collider::Binding& b = c.binding_;
  Rigidbody* r = b.body;
  bool want = TakesPart(c) && (!r || r->live_);
  if (!want) {
    if (b.fixture || b.staticBody) {
      DestroyFixture(c);
      DestroyStaticBody(c);
      PurgePairs(c.id_);
    }
    return;
  }
  int layer = ClampLayer(c.gameObject().layer());
  bool refilter = layer != b.layer;
  b.layer = layer;
  if (c.isTrigger_ != b.sensor) {
    // A zone turned solid (or back) starts afresh.
    b.sensor = c.isTrigger_;
    PurgePairs(c.id_);
    if (b.fixture) b.fixture->SetSensor(b.sensor);
    refilter = true;
  }
  if (refilter && b.fixture) b.fixture->Refilter();

  b2Body* body = r ? r->body_ : b.staticBody;
  // Every write along the transform chain raises this sum: unchanged, the
  // collider's pose and scale are as they were.
  std::uint64_t stamp = ChainStamp(c.transform());
  // A new parent can leave the sum as it was: structure changes recheck.
  bool chainMoved = recheck || stamp != b.chainStamp;
  b.chainStamp = stamp;
  if (!r && (!body || chainMoved)) {
    const Transform& t = c.transform();
    Vector3 p = t.position();
    float angle = t.eulerAngles().z;
    if (!body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToMetres(p);
      def.angle = angle * mathf::Deg2Rad;
      body = b.staticBody = world_->CreateBody(&def);
      b.staticPos = p;
      b.staticAngle = angle;
    } else if (p != b.staticPos || angle != b.staticAngle) {
      body->SetTransform(ToMetres(p), angle * mathf::Deg2Rad);
      b.staticPos = p;
      b.staticAngle = angle;
    }
  }
  if (b.fixture && !b.shapeDirty && !chainMoved) return;

  Vector2 center, half;
  float angle;
  ComputeLocalShape(c, center, half, angle);
  b.shapeDirty = false;
  if (b.fixture) {
    if (SameShape(center, half, angle, b.localCenter, b.localHalf, b.localAngle)) return;
    // Rewritten in place: the fixture, its contacts and the collider's
    // identity all stay.
    auto* poly = static_cast<b2PolygonShape*>(b.fixture->GetShape());
    poly->SetAsBox(half.x, half.y, {center.x, center.y}, angle);
    touched.push_back(body);
  } else {
    b2PolygonShape poly;
    poly.SetAsBox(half.x, half.y, {center.x, center.y}, angle);
    b2FixtureDef def;
    def.shape = &poly;
    def.isSensor = c.isTrigger_;
    def.friction = kFriction;
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    b.sensor = c.isTrigger_;
    b.fixture = body->CreateFixture(&def);
  }
  b.localCenter = center;
  b.localHalf = half;
  b.localAngle = angle;
  if (r) r->massDirty_ = true;
}

void PhysicsWorld::ApplyMass(Rigidbody& r) {
  r.massDirty_ = false;
  if (r.body_->GetType() != b2_dynamicBody) return;
  r.body_->ResetMassData();
  b2MassData md;
  r.body_->GetMassData(&md);
  if (md.mass > 0) {
    md.I *= r.mass_ / md.mass;
  } else {
    md.center = {0, 0};
    md.I = 0;
  }
  md.mass = r.mass_;
  r.body_->SetMassData(&md);
}

// --- the step -----------------------------------------------------------------

void PhysicsWorld::PhysicsStep(double fixedDelta) {
  Sync(true);
  for (Rigidbody* r : bodies_) {
    if (!r->live_) continue;
    r->frozenX_ = r->body_->GetPosition().x;
    r->frozenY_ = r->body_->GetPosition().y;
    r->stepStartVelocity_ = Vector3(ToUnits(r->body_->GetLinearVelocity()));
  }
  world_->Step(static_cast<float>(fixedDelta), kVelocityIterations, kPositionIterations);
  // Box2D has no frozen axis: the coordinate goes back and its speed to 0.
  for (Rigidbody* r : bodies_) {
    if (!r->live_ || r->isKinematic_) continue;
    bool fx = HasAll(r->constraints_, RigidbodyConstraints::FreezePositionX);
    bool fy = HasAll(r->constraints_, RigidbodyConstraints::FreezePositionY);
    if (!fx && !fy) continue;
    b2Vec2 p = r->body_->GetPosition();
    b2Vec2 v = r->body_->GetLinearVelocity();
    if (fx) {
      p.x = r->frozenX_;
      v.x = 0;
    }
    if (fy) {
      p.y = r->frozenY_;
      v.y = 0;
    }
    r->body_->SetTransform(p, r->body_->GetAngle());
    r->body_->SetLinearVelocity(v);
  }
  PullBack();
  seenTransforms_ = Runtime::Instance().transformVersion();
  CollectEvents();
  Deliver();
}

void PhysicsWorld::PullBack() {
  for (Rigidbody* r : bodies_) {
    if (!r->live_ || r->body_->GetType() != b2_dynamicBody) continue;
    b2Vec2 p = r->body_->GetPosition();
    float a = r->body_->GetAngle();
    if (p.x == r->pushedX_ && p.y == r->pushedY_ && a == r->pushedA_) continue;
    Transform& t = r->transform();
    Vector2 u = ToUnits(p);
    t.SetPosition({u.x, u.y, t.position().z});
    if (a != r->pushedA_ && !r->body_->IsFixedRotation()) {
      Vector3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, a * mathf::Rad2Deg});
    }
    r->syncedPos_ = t.position();
    r->syncedAngle_ = t.eulerAngles().z;
    r->chainStamp_ = ChainStamp(t);
    r->pushedX_ = p.x;
    r->pushedY_ = p.y;
    r->pushedA_ = a;
  }
}

void PhysicsWorld::CollectEvents() {
  // Zones: every collider of a rigid body looks around itself; a pair of
  // two such colliders is taken from the lower id's side.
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

  // Solid contacts: Box2D's touching pairs after the step.
  contacts_.clear();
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
    ContactInfo info{PairKey(a->id_, b->id_), a, b, {}, {}, {}};
    int count = k->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
      Vector2 p = ToUnits(wm.points[i]);
      info.points.push_back({{p.x, p.y, 0}, {n.x, n.y, 0}, wm.separations[i] * kUnitsPerMetre});
    }
    // The bodies' speeds as they met, before the step's solver stopped them.
    info.velocityA = a->binding_.body ? a->binding_.body->stepStartVelocity_ : Vector3{};
    info.velocityB = b->binding_.body ? b->binding_.body->stepStartVelocity_ : Vector3{};
    contacts_.push_back(std::move(info));
  }
  std::sort(contacts_.begin(), contacts_.end(), [](const auto& x, const auto& y) { return x.key < y.key; });

  // Compare with the previous step. Pairs whose collider stopped taking
  // part were forgotten already; a pair that ends otherwise exits.
  auto exitable = [this](std::uint64_t key) {
    auto a = byId_.find(static_cast<std::uint32_t>(key >> 32));
    auto b = byId_.find(static_cast<std::uint32_t>(key));
    return a != byId_.end() && b != byId_.end() && TakesPart(*a->second) && TakesPart(*b->second);
  };
  auto lo = [](std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); };
  auto hi = [](std::uint64_t key) { return static_cast<std::uint32_t>(key); };

  events_.clear();
  std::vector<PendingEvent> enters, stays;
  // Zones.
  for (std::uint64_t key : zonePairs_)
    if (!std::binary_search(zones.begin(), zones.end(), key) && exitable(key))
      events_.push_back({EventKind::ZoneExit, lo(key), hi(key), -1});
  for (std::uint64_t key : zones) {
    bool before = std::binary_search(zonePairs_.begin(), zonePairs_.end(), key);
    (before ? stays : enters)
        .push_back({before ? EventKind::ZoneStay : EventKind::ZoneEnter, lo(key), hi(key), -1});
  }
  events_.insert(events_.end(), enters.begin(), enters.end());
  events_.insert(events_.end(), stays.begin(), stays.end());
  enters.clear();
  stays.clear();
  // Contacts.
  std::vector<std::uint64_t> touching;
  touching.reserve(contacts_.size());
  for (const ContactInfo& info : contacts_) touching.push_back(info.key);
  for (std::uint64_t key : contactPairs_)
    if (!std::binary_search(touching.begin(), touching.end(), key) && exitable(key))
      events_.push_back({EventKind::ContactExit, lo(key), hi(key), -1});
  for (std::size_t i = 0; i < touching.size(); ++i) {
    std::uint64_t key = touching[i];
    bool before = std::binary_search(contactPairs_.begin(), contactPairs_.end(), key);
    (before ? stays : enters)
        .push_back({before ? EventKind::ContactStay : EventKind::ContactEnter, lo(key), hi(key),
                    static_cast<int>(i)});
  }
  events_.insert(events_.end(), enters.begin(), enters.end());
  events_.insert(events_.end(), stays.begin(), stays.end());

  zonePairs_ = std::move(zones);
  contactPairs_ = std::move(touching);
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
      for (ContactPoint p : info.points) {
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

// --- queries ------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) {
  std::vector<RaycastHit> hits;
  Sync(false);
  Vector2 flat = ray.direction.xy();
  if (flat.Magnitude() < 1e-4f * std::fabs(ray.direction.z) || flat.Magnitude() < 1e-7f) {
    PickAlongDepth(ray, maxDistance, layerMask, HitsTriggers(triggers), false, hits);
  } else {
    CastRay(ray, maxDistance, layerMask, HitsTriggers(triggers), false, hits);
  }
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  Sync(false);
  Vector2 flat = ray.direction.xy();
  if (flat.Magnitude() < 1e-4f * std::fabs(ray.direction.z) || flat.Magnitude() < 1e-7f) {
    PickAlongDepth(ray, maxDistance, layerMask, HitsTriggers(triggers), true, hits);
  } else {
    CastRay(ray, maxDistance, layerMask, HitsTriggers(triggers), true, hits);
  }
  return hits;
}

void PhysicsWorld::CastRay(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool all,
                           std::vector<RaycastHit>& out) {
  Vector3 dir = ray.direction.Normalized();
  float flat = dir.xy().Magnitude();
  if (!(maxDistance > 0) || flat <= 0) return;
  // Box2D casts in the plane: the plane's length of the 3D ray.
  float length = std::min(maxDistance, kLongestCast) * flat;
  Vector2 step = dir.xy() / flat * length;
  b2Vec2 p1 = ToMetres(ray.origin.xy());
  b2Vec2 p2 = ToMetres(ray.origin.xy() + step);
  struct Found {
    Collider* c;
    float fraction;
    b2Vec2 normal;
  };
  std::vector<Found> found;
  RayAdapter adapter([&](b2Fixture* f, const b2Vec2&, const b2Vec2& normal, float fraction) -> float {
    Collider* c = FromFixture(f);
    if (!QueryAccepts(*c, layerMask, hitTriggers)) return -1.0f;
    found.push_back({c, fraction, normal});
    return all ? 1.0f : fraction;
  });
  world_->RayCast(&adapter, p1, p2);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.c->colliderId() < b.c->colliderId();
  });
  for (const Found& f : found) {
    float distance = f.fraction * length / flat;
    out.push_back(MakeHit(*f.c, ray.origin + dir * distance, {f.normal.x, f.normal.y, 0}, distance));
    if (!all) break;
  }
}

void PhysicsWorld::PickAlongDepth(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool all,
                                  std::vector<RaycastHit>& out) {
  float dz = ray.direction.z >= 0 ? 1.0f : -1.0f;
  b2Vec2 p = ToMetres(ray.origin.xy());
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-5f, 1e-5f);
  box.upperBound = p + b2Vec2(1e-5f, 1e-5f);
  struct Found {
    Collider* c;
    float distance;
  };
  std::vector<Found> found;
  Query(*world_, box, [&](b2Fixture* f) {
    Collider* c = FromFixture(f);
    if (!QueryAccepts(*c, layerMask, hitTriggers)) return true;
    if (!WorldBoxMetres(*c).Contains({p.x, p.y})) return true;
    // The face the ray meets first: the front (smaller z) looking along +z.
    const Transform& t = c->transform();
    float z = t.TransformPoint(c->localCenter()).z;
    float halfDepth = std::fabs(c->localSize().z * t.lossyScale().z) * 0.5f;
    float face = z - dz * halfDepth;
    float distance = (face - ray.origin.z) * dz;
    if (distance < 0 || distance > maxDistance) return true;
    found.push_back({c, distance});
    return true;
  });
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.c->colliderId() < b.c->colliderId();
  });
  for (const Found& f : found) {
    Vector3 point{ray.origin.x, ray.origin.y, ray.origin.z + dz * f.distance};
    out.push_back(MakeHit(*f.c, point, {0, 0, -dz}, f.distance));
    if (!all) break;
  }
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, float degrees,
                                                     int layerMask, QueryTriggerInteraction triggers) {
  Sync(false);
  bool hitTriggers = HitsTriggers(triggers);
  OrientedBox query = OrientedBox::Make(Vector2(ToMetres(center).x, ToMetres(center).y),
                                        {halfExtents.x * kMetresPerUnit, halfExtents.y * kMetresPerUnit},
                                        degrees * mathf::Deg2Rad);
  std::vector<Collider*> found;
  Query(*world_, AabbOf(query), [&](b2Fixture* f) {
    Collider* c = FromFixture(f);
    if (QueryAccepts(*c, layerMask, hitTriggers) && query.Overlaps(WorldBoxMetres(*c))) found.push_back(c);
    return true;
  });
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->colliderId() < b->colliderId(); });
  std::vector<Ref<Collider>> out;
  out.reserve(found.size());
  for (Collider* c : found) out.push_back(RefTo(*c));
  return out;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask,
                                                       QueryTriggerInteraction triggers) {
  Sync(false);
  bool hitTriggers = HitsTriggers(triggers);
  b2Vec2 p = ToMetres(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-5f, 1e-5f);
  box.upperBound = p + b2Vec2(1e-5f, 1e-5f);
  std::vector<Collider*> found;
  Query(*world_, box, [&](b2Fixture* f) {
    Collider* c = FromFixture(f);
    if (QueryAccepts(*c, layerMask, hitTriggers) && WorldBoxMetres(*c).Contains({p.x, p.y})) found.push_back(c);
    return true;
  });
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->colliderId() < b->colliderId(); });
  std::vector<Ref<Collider>> out;
  for (Collider* c : found) out.push_back(RefTo(*c));
  return out;
}

bool PhysicsWorld::SweepTest(Rigidbody& r, Vector3 direction, float maxDistance, QueryTriggerInteraction triggers,
                             RaycastHit* hit) {
  if (r.world_ != this) return false;
  Sync(false);
  if (!r.live_ || !r.body_) return false;
  Vector2 dir = direction.xy().Normalized();
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float distance = std::min(maxDistance, kLongestCast);
  b2Vec2 translation = ToMetres(dir * distance);
  bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);

  float best = 2.0f;
  Collider* bestCollider = nullptr;
  b2Vec2 bestPoint{}, bestNormal{};
  for (b2Fixture* own = r.body_->GetFixtureList(); own; own = own->GetNext()) {
    if (own->IsSensor()) continue;
    Collider* mover = FromFixture(own);
    OrientedBox box = WorldBoxMetres(*mover);
    b2Vec2 moverCorners[4];
    Corners(box, moverCorners);
    b2AABB swept = AabbOf(box);
    b2AABB end = swept;
    end.lowerBound += translation;
    end.upperBound += translation;
    swept.Combine(end);
    Query(*world_, swept, [&](b2Fixture* f) {
      if (f->GetBody() == r.body_) return true;
      Collider* c = FromFixture(f);
      if (!TakesPart(*c) || (c->isTrigger_ && !hitTriggers)) return true;
      if (!c->isTrigger_ && !SolidAllowed(*mover, *c)) return true;
      b2Vec2 corners[4];
      Corners(WorldBoxMetres(*c), corners);
      b2ShapeCastInput input;
      input.proxyA.Set(corners, 4, 0.0f);
      input.proxyB.Set(moverCorners, 4, 0.0f);
      input.transformA.SetIdentity();
      input.transformB.SetIdentity();
      input.translationB = translation;
      b2ShapeCastOutput output;
      // Boxes already touching (or overlapping) at the start do not count.
      if (b2ShapeCast(&output, &input) && output.lambda < best) {
        best = output.lambda;
        bestCollider = c;
        bestPoint = output.point;
        bestNormal = output.normal;
      }
      return true;
    });
  }
  if (!bestCollider) return false;
  if (hit) {
    Vector2 p = ToUnits(bestPoint);
    *hit = MakeHit(*bestCollider, {p.x, p.y, r.transform().position().z}, {bestNormal.x, bestNormal.y, 0},
                   best * distance);
  }
  return true;
}

}  // namespace engine
