#pragma once
// What the parts of the physics world share (physics_world.cpp, _filters,
// _sync, _events, _queries): the solver's settings, Box2D call adapters
// and small geometry helpers. Only those files include it.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/oriented_box.hpp"
#include "engine/physics/physics_limits.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_internal {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kShapeTolerance = 1e-5f;  // metres: below this a shape is unchanged
constexpr float kFriction = 0.6f;
// "Unlimited" rays and sweeps still need an end for Box2D.
constexpr float kLongestCast = 1e6f;  // units

inline int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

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

inline b2AABB AabbOf(const OrientedBox& box) {
  b2AABB a;
  Vector2 lo = box.Min(), hi = box.Max();
  a.lowerBound = {lo.x, lo.y};
  a.upperBound = {hi.x, hi.y};
  return a;
}

inline void Corners(const OrientedBox& box, b2Vec2 out[4]) {
  Vector2 x = box.axisX * box.half.x, y = box.axisY * box.half.y;
  Vector2 c = box.center;
  Vector2 p[4] = {c - x - y, c + x - y, c + x + y, c - x + y};
  for (int i = 0; i < 4; ++i) out[i] = {p[i].x, p[i].y};
}

inline bool SameShape(Vector2 c0, Vector2 h0, float a0, Vector2 c1, Vector2 h1, float a1) {
  return std::fabs(c0.x - c1.x) <= kShapeTolerance && std::fabs(c0.y - c1.y) <= kShapeTolerance &&
         std::fabs(h0.x - h1.x) <= kShapeTolerance && std::fabs(h0.y - h1.y) <= kShapeTolerance &&
         std::fabs(a0 - a1) <= 1e-6f;
}

inline RaycastHit MakeHit(Collider& c, Vector3 point, Vector3 normal, float distance) {
  RaycastHit h;
  h.collider = RefTo(c);
  h.rigidbody = RefTo(c.attachedRigidbody());
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  return h;
}

}  // namespace engine::physics_internal

namespace engine {

// Called for every collider of a body at every step: kept where the
// compiler sees it.
inline OrientedBox PhysicsWorld::WorldBoxMetres(const Collider& c) const {
  const b2Body* body = c.binding_.fixture->GetBody();
  const b2Transform& xf = body->GetTransform();
  b2Vec2 center = b2Mul(xf, b2Vec2(c.binding_.localCenter.x, c.binding_.localCenter.y));
  return OrientedBox::Make({center.x, center.y}, c.binding_.localHalf, body->GetAngle() + c.binding_.localAngle);
}

// Box2D asks this before it pairs two solid fixtures (and again after a
// refilter). Zones never pair inside Box2D: the world's own pass sees them.
class PhysicsWorld::ContactFilter final : public b2ContactFilter {
 public:
  explicit ContactFilter(PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    if (!world_.SolidAllowed(*FromFixture(a), *FromFixture(b))) return false;
    return world_.RoomForContact(*a->GetBody(), *b->GetBody());
  }

 private:
  PhysicsWorld& world_;
};

}  // namespace engine
