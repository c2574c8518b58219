#include "engine/physics/physics_world.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world_internal.hpp"

// Transforms to bodies and back: bindings of colliders to bodies, bodies
// made, moved and switched, shapes rebuilt or rewritten in place, masses.

namespace engine {

using physics_units::kMetresPerUnit;
using physics_units::kUnitsPerMetre;
using physics_units::ToMetres;
using physics_units::ToUnits;
using namespace physics_internal;

namespace {

// The usual pose: a number, within the world's bounds and less than a turn,
// which Box2D takes as it is.
bool PlainPose(Vector3 p, float angle) {
  const float m = physics_limits::kMaxCoordinate;
  return std::fabs(p.x) <= m && std::fabs(p.y) <= m && std::fabs(angle) < 360.0f;
}

// A pose Box2D can take: none when it is no number, else within the world's
// bounds (clamped, with `clamped` set).
std::optional<std::pair<Vector3, float>> UsablePose(Vector3 p, float angle, bool& clamped) {
  clamped = false;
  if (PlainPose(p, angle)) return std::pair{p, angle};
  if (!physics_limits::Finite(Vector2{p.x, p.y}) || !std::isfinite(angle)) return std::nullopt;
  const float m = physics_limits::kMaxCoordinate;
  Vector3 kept{std::clamp(p.x, -m, m), std::clamp(p.y, -m, m), p.z};
  clamped = kept.x != p.x || kept.y != p.y;
  // Whole turns are dropped, so that no angle loses its precision.
  if (angle <= -360.0f || angle >= 360.0f) angle = std::fmod(angle, 360.0f);
  return std::pair{kept, angle};
}

std::string PoseText(Vector3 p, float angle) { return fmt::format("({}, {}) turned {} degrees", p.x, p.y, angle); }

}  // namespace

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
  bool bodiesChanged = false;
  for (Rigidbody* r : bodies_) {
    const b2Body* had = r->body_;
    const bool wasLive = r->live_;
    UpdateBody(*r);
    bodiesChanged |= r->body_ != had || r->live_ != wasLive;
    if (!r->live_) continue;
    PushPose(*r, false, structure);
    massPending_ |= r->massDirty_;
  }
  // Between structure changes, a collider's part in the world changes only
  // with its transform chain, its layer, its shape or settings (those mark
  // the world dirty), its body or a destroy: the rest are as they were.
  std::vector<b2Body*>& touched = touchedBodies_;
  std::vector<Collider*>& changed = changedColliders_;
  touched.clear();
  changed.clear();
  const bool quiet = !structure && !dirty_ && !bodiesChanged && rt.destroyRequests() == seenDestroys_;
  const bool some = ChangedColliders(changed, quiet);
  seenDestroys_ = rt.destroyRequests();
  for (Collider* c : some ? changed : colliders_) UpdateCollider(*c, touched, structure);
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  // A shape rewritten in place reaches the broad phase through the body.
  for (b2Body* b : touched) b->SetTransform(b->GetPosition(), b->GetAngle());
  if (massPending_)
    for (Rigidbody* r : bodies_)
      if (r->live_ && r->massDirty_) ApplyMass(*r);
  massPending_ = false;
  dirty_ = false;
  seenTransforms_ = rt.transformVersion();
}

bool PhysicsWorld::ChangedColliders(std::vector<Collider*>& out, bool wanted) {
  const bool complete = Runtime::Instance().TakeChangedTransforms(this, changedObjects_);
  if (!complete || !wanted) return false;
  // A walk longer than the list of colliders costs more than the list.
  std::size_t budget = colliders_.size() + 64;
  std::vector<const Transform*>& stack = walk_;
  stack.clear();
  auto take = [&](Collider* c) { out.push_back(c); };
  for (const Transform* moved : changedObjects_) {
    if (moved->children().empty()) {
      // Most moved objects are leaves: no walk.
      if (budget-- == 0) return false;
      byObject_.ForEach(&moved->gameObject(), take);
      continue;
    }
    stack.push_back(moved);
    while (!stack.empty()) {
      const Transform* t = stack.back();
      stack.pop_back();
      if (budget-- == 0) return false;
      byObject_.ForEach(&t->gameObject(), take);
      stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
  }
  // Objects are mostly moved in the order they were made: then the list is
  // in order already.
  auto byId = [](const Collider* a, const Collider* b) { return a->colliderId() < b->colliderId(); };
  if (!std::is_sorted(out.begin(), out.end(), byId)) std::sort(out.begin(), out.end(), byId);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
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
    bool clamped = false;
    auto pose = UsablePose(r.transform().position(), r.transform().eulerAngles().z, clamped);
    if (!pose) {
      // No body can start at no number: it waits for a position that is one.
      physics_limits::WarnOnce(r.warned_, physics_limits::kWarnedPose, r,
                               "stands at " + PoseText(r.transform().position(), r.transform().eulerAngles().z) +
                                   ", which is no number; it takes no part until it stands somewhere");
      return;
    }
    b2BodyDef def;
    def.type = r.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.allowSleep = false;
    def.position = ToMetres(pose->first);
    def.angle = pose->second * mathf::Deg2Rad;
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
  Transform& t = r.transform();
  std::uint64_t stamp = ChainStamp(t);
  if (!force && !recheck && stamp == r.chainStamp_) return;
  r.chainStamp_ = stamp;
  Vector3 p = t.position();
  float angle = t.eulerAngles().z;
  if (!force && p == r.syncedPos_ && angle == r.syncedAngle_) return;
  bool clamped = false;
  auto pose = UsablePose(p, angle, clamped);
  if (!pose || clamped) {
    // The transform is put right: to where the body is for no number, to
    // the world's edge for too far.
    if (!pose) {
      physics_limits::WarnOnce(r.warned_, physics_limits::kWarnedPose, r,
                               "was moved to " + PoseText(p, angle) + ", which is no number; it stays where it was");
      Vector2 at = ToUnits(r.body_->GetPosition());
      pose = std::pair{Vector3{at.x, at.y, std::isfinite(p.z) ? p.z : 0.0f}, r.body_->GetAngle() * mathf::Rad2Deg};
    } else {
      physics_limits::WarnOnce(r.warned_, physics_limits::kWarnedFarPose, r,
                               fmt::format("was moved to {}, beyond {} units; it is held at the edge", PoseText(p, angle),
                                           physics_limits::kMaxCoordinate));
    }
    t.SetPosition(pose->first);
    Vector3 e = t.eulerAngles();
    if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z)) t.SetEulerAngles({0, 0, pose->second});
    r.chainStamp_ = ChainStamp(t);
    p = t.position();
    angle = t.eulerAngles().z;
  }
  r.body_->SetTransform(ToMetres(p), angle * mathf::Deg2Rad);
  r.syncedPos_ = p;
  r.syncedAngle_ = angle;
  r.pushedX_ = r.body_->GetPosition().x;
  r.pushedY_ = r.body_->GetPosition().y;
  r.pushedA_ = r.body_->GetAngle();
}

bool PhysicsWorld::ComputeLocalShape(Collider& c, Vector2& center, Vector2& half, float& angle) {
  using namespace physics_limits;
  const Transform& t = c.transform();
  Vector3 scale = t.lossyScale();
  Vector3 size = Vector3::Scale(c.localSize(), scale);
  if (!Finite(Vector2{size.x, size.y}) || !Finite(c.localCenter())) {
    WarnOnce(c.warned_, kWarnedShape, c,
             fmt::format("has the size ({}, {}) at ({}, {}) (scale included), which is no number; it takes no part until "
                         "it has one",
                         size.x, size.y, c.localCenter().x, c.localCenter().y));
    return false;
  }
  // No area (a size of 0, a parent scaled to 0) is the smallest box; no box
  // grows beyond the largest.
  Vector2 wanted{std::fabs(size.x) * 0.5f * kMetresPerUnit, std::fabs(size.y) * 0.5f * kMetresPerUnit};
  half = {std::clamp(wanted.x, kMinHalfExtent, kMaxHalfExtent), std::clamp(wanted.y, kMinHalfExtent, kMaxHalfExtent)};
  if (wanted.x < kMinHalfExtent || wanted.y < kMinHalfExtent) {
    WarnOnce(c.warned_, kWarnedSmallBox, c,
             fmt::format("has the size ({}, {}) (scale included), too small to collide; it is {} units wide at least",
                         size.x, size.y, 2 * kMinHalfExtent * kUnitsPerMetre));
  }
  if (wanted.x > kMaxHalfExtent || wanted.y > kMaxHalfExtent) {
    WarnOnce(c.warned_, kWarnedLargeBox, c,
             fmt::format("has the size ({}, {}) (scale included); it is held at {} units", size.x, size.y,
                         2 * kMaxHalfExtent * kUnitsPerMetre));
  }
  Rigidbody* r = c.binding_.body;
  Vector2 offset;  // units, in the body's frame
  if (!r || &r->gameObject() == &c.gameObject()) {
    // The body follows this very object: the box sits in its own frame.
    Vector3 local = Vector3::Scale(c.localCenter(), scale);
    offset = {local.x, local.y};
    angle = 0;
  } else {
    // A child's box, placed in its body's frame.
    const Transform& bt = r->transform();
    Vector3 d = t.TransformPoint(c.localCenter()) - bt.position();
    float bodyAngle = bt.eulerAngles().z * mathf::Deg2Rad;
    float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
    offset = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    angle = t.eulerAngles().z * mathf::Deg2Rad - bodyAngle;
    if (!std::isfinite(angle)) angle = 0;
  }
  if (!Finite(offset)) offset = {};
  if (std::fabs(offset.x) > kMaxOffset || std::fabs(offset.y) > kMaxOffset) {
    WarnOnce(c.warned_, kWarnedOffset, c,
             fmt::format("sits ({}, {}) units from its body; it is held within {}", offset.x, offset.y, kMaxOffset));
    offset = {std::clamp(offset.x, -kMaxOffset, kMaxOffset), std::clamp(offset.y, -kMaxOffset, kMaxOffset)};
  }
  center = {offset.x * kMetresPerUnit, offset.y * kMetresPerUnit};
  return true;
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
  if (refilter && !r) ++staticsVersion_;

  // Every write along the transform chain raises this sum: unchanged, the
  // collider's pose and scale are as they were.
  std::uint64_t stamp = ChainStamp(c.transform());
  // A new parent can leave the sum as it was: structure changes recheck.
  bool chainMoved = recheck || stamp != b.chainStamp;
  b.chainStamp = stamp;
  const bool shareable = !r && c.isTrigger_ && CentredOnOrigin(c);
  if (shareable != b.shared && (b.fixture || b.staticBody)) {
    // Between the shared body and one of its own: made afresh.
    DestroyFixture(c);
    DestroyStaticBody(c);
  }
  if (shareable) {
    UpdateSharedZone(c, chainMoved);
    return;
  }
  b2Body* body = r ? r->body_ : b.staticBody;
  if (!r && (!body || chainMoved)) {
    Vector3 p;
    float angle;
    if (!StaticPose(c, p, angle)) {
      DestroyFixture(c);
      DestroyStaticBody(c);
      PurgePairs(c.id_);
      return;
    }
    if (!body || p != b.staticPos || angle != b.staticAngle) ++staticsVersion_;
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
  // A box on its body's own object (or a static one) only moved with its
  // object: its shape is as it was unless the scale changed.
  const bool ownFrame = !r || &r->gameObject() == &c.gameObject();
  const Vector3 scale = ownFrame ? c.transform().lossyScale() : Vector3{};
  if (ownFrame && b.fixture && !b.shapeDirty && !recheck && scale == b.ownFrameScale) return;

  Vector2 center, half;
  float angle;
  if (!ShapeOrSitOut(c, center, half, angle)) return;
  b.shapeDirty = false;
  b.ownFrameScale = ownFrame ? scale : Vector3{std::numeric_limits<float>::quiet_NaN(), 0, 0};
  if (b.fixture) {
    if (SameShape(center, half, angle, b.localCenter, b.localHalf, b.localAngle)) return;
    if (!r) ++staticsVersion_;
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
    if (!r) ++staticsVersion_;
  }
  b.localCenter = center;
  b.localHalf = half;
  b.localAngle = angle;
  if (r) r->massDirty_ = massPending_ = true;
}

bool PhysicsWorld::ShapeOrSitOut(Collider& c, Vector2& center, Vector2& half, float& angle) {
  if (ComputeLocalShape(c, center, half, angle)) return true;
  if (c.binding_.fixture) {
    DestroyFixture(c);
    PurgePairs(c.id_);
  }
  return false;
}

bool PhysicsWorld::StaticPose(Collider& c, Vector3& position, float& degrees) {
  const Transform& t = c.transform();
  bool clamped = false;
  auto pose = UsablePose(t.position(), t.eulerAngles().z, clamped);
  if (!pose) {
    // A static box at no number sits out until it stands somewhere.
    physics_limits::WarnOnce(c.warned_, physics_limits::kWarnedPose, c,
                             "stands at " + PoseText(t.position(), t.eulerAngles().z) +
                                 ", which is no number; it takes no part until it stands somewhere");
    return false;
  }
  if (clamped) {
    physics_limits::WarnOnce(c.warned_, physics_limits::kWarnedFarPose, c,
                             fmt::format("stands at {}, beyond {} units; it is held at the edge",
                                         PoseText(t.position(), t.eulerAngles().z), physics_limits::kMaxCoordinate));
  }
  position = pose->first;
  degrees = pose->second;
  return true;
}

bool PhysicsWorld::CentredOnOrigin(const Collider& c) {
  // The centre exactly as the shape takes it: then the box's corners come
  // out of Box2D's arithmetic the same on either body.
  Vector3 local = Vector3::Scale(c.localCenter(), c.transform().lossyScale());
  return local.x == 0.0f && local.y == 0.0f;
}

void PhysicsWorld::UpdateSharedZone(Collider& c, bool chainMoved) {
  Collider::Binding& b = c.binding_;
  if (b.fixture && !b.shapeDirty && !chainMoved) return;
  Vector3 p;
  float degrees;
  if (!StaticPose(c, p, degrees)) {
    DestroyFixture(c);
    PurgePairs(c.id_);
    return;
  }
  Vector2 center, half;
  float angle;
  if (!ShapeOrSitOut(c, center, half, angle)) return;
  const bool placed = b.fixture && p == b.staticPos && degrees == b.staticAngle;
  const bool sameShape = b.fixture && SameShape(center, half, angle, b.zoneCenter, b.localHalf, b.zoneAngle);
  b.shapeDirty = false;
  if (placed && sameShape) return;
  if (sameShape) {
    // Within the tolerance the box stays as it was, only moved.
    center = b.zoneCenter;
    half = b.localHalf;
    angle = b.zoneAngle;
  }
  // A zone has no contacts to keep: a moved one is made again where it is.
  if (b.fixture) DestroyFixture(c);
  if (!sharedStatic_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    sharedStatic_ = world_->CreateBody(&def);
  }
  // Placed with the transform a body of its own would have.
  const b2Transform xf(ToMetres(p), b2Rot(degrees * mathf::Deg2Rad));
  const b2Vec2 worldCenter = b2Mul(xf, b2Vec2(center.x, center.y));
  const float worldAngle = degrees * mathf::Deg2Rad + angle;
  b2PolygonShape poly;
  poly.SetAsBox(half.x, half.y, worldCenter, worldAngle);
  b2FixtureDef def;
  def.shape = &poly;
  def.isSensor = true;
  def.friction = kFriction;
  def.density = 1.0f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  b.fixture = sharedStatic_->CreateFixture(&def);
  b.shared = true;
  b.sensor = true;
  b.shapeDirty = false;
  b.staticPos = p;
  b.staticAngle = degrees;
  b.localCenter = {worldCenter.x, worldCenter.y};
  b.localHalf = half;
  b.localAngle = worldAngle;
  b.zoneCenter = center;
  b.zoneAngle = angle;
  ++staticsVersion_;
}

bool PhysicsWorld::CastAtOwnFrame(const Collider& c, b2Vec2 p1, b2Vec2 p2, float maxFraction, float& fraction,
                                  b2Vec2& normal) {
  const Collider::Binding& b = c.binding_;
  b2PolygonShape own;
  own.SetAsBox(b.localHalf.x, b.localHalf.y, {b.zoneCenter.x, b.zoneCenter.y}, b.zoneAngle);
  const b2Transform xf(ToMetres(b.staticPos), b2Rot(b.staticAngle * mathf::Deg2Rad));
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = maxFraction;
  b2RayCastOutput output;
  if (!own.RayCast(&output, input, xf, 0)) return false;
  fraction = output.fraction;
  normal = output.normal;
  return true;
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
  // Box2D asserts that the inertia about the centre of mass stays above 0;
  // a degenerate one (rounding, a tiny mass far from its box) turns nothing.
  const float aboutCentre = md.I - md.mass * b2Dot(md.center, md.center);
  if (!std::isfinite(md.I) || !(aboutCentre > 0.0f)) md.I = 0;
  r.body_->SetMassData(&md);
}

}  // namespace engine
