/*
 * Answers ray, overlap and sweep questions against the Box2D world. The public calls run
 * Sync(false) before they look anything up, then work in metres and hand results back in units.
 * Except for rays cast in the plane, Box2D's tree only proposes candidates by upright rectangles,
 * and an exact test on the turned boxes decides. Box2D reports fixtures in no useful order, so ray
 * hits are sorted by distance and overlaps by collider id, while a sweep keeps just its nearest
 * hit.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_units.hpp"
#include "engine/physics/physics_world_internal.hpp"

// Ray casts, box and point overlaps and sweep tests, in game units.

namespace engine {

using physics_units::kMetresPerUnit;
using physics_units::kUnitsPerMetre;
using physics_units::ToMetres;
using physics_units::ToUnits;
using namespace physics_internal;

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) {
  std::vector<RaycastHit> hits;
  Sync(false);
  Vector2 flat = ray.direction.xy();
  // Box2D knows only the plane, so a ray running almost straight along z has no usable direction
  // there and is tested as a point instead. Direction (0, 0, 1) has a flat length of 0 and goes to
  // PickAlongDepth; (1, 0, 1) goes to CastRay.
  if (flat.Magnitude() < 1e-4f * std::fabs(ray.direction.z) || flat.Magnitude() < 1e-7f) {
    PickAlongDepth(ray, maxDistance, layerMask, HitsTriggers(triggers), false, hits);
  } else {
    CastRay(ray, maxDistance, layerMask, HitsTriggers(triggers), false, hits);
  }
  if (hits.empty()) return false;
  // The hits come nearest first. The caller may pass null to learn only whether something was hit,
  // and a miss leaves its hit untouched.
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
  // The share of the ray's length that lies in the plane, from 0 to 1. It turns 3D distances into
  // plane distances here and back again once the hits are known.
  float flat = dir.xy().Magnitude();
  // Written as a negated test so that a NaN distance is turned away too.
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
  float clip = 1.0f;  // how far Box2D casts now: the last fraction handed back
  // The value handed back steers Box2D: -1 passes over the fixture, 1 goes on at full length, and
  // the hit's own fraction shortens the ray so that farther fixtures drop out.
  RayAdapter adapter([&](b2Fixture* f, const b2Vec2&, const b2Vec2& normal, float fraction) -> float {
    Collider* c = FromFixture(f);
    if (!QueryAccepts(*c, layerMask, hitTriggers)) return -1.0f;
    b2Vec2 n = normal;
    // A shared zone's hit is the one its box on a body of its own gives.
    if (c->binding_.shared && !CastAtOwnFrame(*c, p1, p2, clip, fraction, n)) return -1.0f;
    found.push_back({c, fraction, n});
    if (!all) clip = fraction;
    return all ? 1.0f : fraction;
  });
  world_->RayCast(&adapter, p1, p2);
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.c->colliderId() < b.c->colliderId();
  });
  for (const Found& f : found) {
    // With direction (0.6, 0, 0.8) and a maximum of 100, flat is 0.6 and the plane's length 60. A
    // hit at fraction 0.5 is then 30 units along the plane and 30 / 0.6 = 50 along the ray.
    float distance = f.fraction * length / flat;
    out.push_back(MakeHit(*f.c, ray.origin + dir * distance, {f.normal.x, f.normal.y, 0}, distance));
    if (!all) break;
  }
}

void PhysicsWorld::PickAlongDepth(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool all,
                                  std::vector<RaycastHit>& out) {
  // Only the sign of z is kept: the slight sideways part of the direction is dropped, so hit
  // points stay at the origin's x and y.
  float dz = ray.direction.z >= 0 ? 1.0f : -1.0f;
  b2Vec2 p = ToMetres(ray.origin.xy());
  b2AABB box;
  // A tiny box gives the tree an area to search; the exact test below uses the point itself.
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
    // From z = -10 along +z, a collider centred on 0 with depth 2 has its face at -1 and its
    // distance is 9. From z = 0, inside it, the distance is -1 and it is not reported.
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
  // The test is flat: the z of the centre and of the half extents plays no part, so colliders at
  // any depth can match.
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
    // The tree may propose a turned box whose rectangle covers the point while the box itself does
    // not, so Contains has the last word.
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
  // A direction with no x or y part cannot be swept in the plane and finds nothing.
  if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  float distance = std::min(maxDistance, kLongestCast);
  b2Vec2 translation = ToMetres(dir * distance);
  bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);

  // Cast results are fractions of the move, from 0 to 1, so starting at 2 lets the first hit win.
  float best = 2.0f;
  Collider* bestCollider = nullptr;
  b2Vec2 bestPoint{}, bestNormal{};
  for (b2Fixture* own = r.body_->GetFixtureList(); own; own = own->GetNext()) {
    // The body's own zones block nothing, so only its solid colliders are swept.
    if (own->IsSensor()) continue;
    Collider* mover = FromFixture(own);
    OrientedBox box = WorldBoxMetres(*mover);
    b2Vec2 moverCorners[4];
    Corners(box, moverCorners);
    // The rectangle around both start and end covers the whole straight path: a box from 0 to 1
    // moved by 5 searches from 0 to 6.
    b2AABB swept = AabbOf(box);
    b2AABB end = swept;
    end.lowerBound += translation;
    end.upperBound += translation;
    swept.Combine(end);
    Query(*world_, swept, [&](b2Fixture* f) {
      if (f->GetBody() == r.body_) return true;
      Collider* c = FromFixture(f);
      // There is no layer mask here. Solids must be allowed to meet this particular mover, by
      // layer and by pair, while zones depend on the trigger setting alone.
      if (!TakesPart(*c) || (c->isTrigger_ && !hitTriggers)) return true;
      if (!c->isTrigger_ && !SolidAllowed(*mover, *c)) return true;
      b2Vec2 corners[4];
      Corners(WorldBoxMetres(*c), corners);
      b2ShapeCastInput input;
      // The corners are in world metres already, hence the identity transforms. The proxies keep
      // pointers to the corner arrays, which must therefore outlive the cast.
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
    // The cast is flat, so the point takes its z from the moving body. The distance is the
    // fraction of the capped move in units: 0.25 of 200 gives 50.
    Vector2 p = ToUnits(bestPoint);
    *hit = MakeHit(*bestCollider, {p.x, p.y, r.transform().position().z}, {bestNormal.x, bestNormal.y, 0},
                   best * distance);
  }
  return true;
}

}  // namespace engine
