/*
 * Forwards static calls to the PhysicsWorld that the runtime holds, so game code needs no
 * reference to it. The world is looked up anew on each call and nothing is stored here; settings
 * written through one call are therefore seen by the queries that follow. The work done on this
 * side is small: wrapping an origin and direction in a Ray, cutting a result to the caller's
 * buffer and folding layer names into a mask.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
namespace {
PhysicsWorld& World() { return Runtime::Instance().GetSystem<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The null hit asks only whether something is struck; the overloads below pass an address to be
  // filled.
  return World().Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return World().Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return World().Raycast(ray, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return World().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, float degrees, int layerMask,
                                               QueryTriggerInteraction triggers) {
  return World().OverlapBox(center, halfExtents, degrees, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                float degrees, int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Ref<Collider>> found = World().OverlapBox(center, halfExtents, degrees, layerMask, triggers);
  // The full list is made first, then cut: 5 found with room for 3 writes the first 3 and returns
  // 3. Elements past the returned count keep their old Refs, so callers must read only that many.
  std::size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Ref<Collider>> Physics::OverlapPoint(Vector2 point, int layerMask, QueryTriggerInteraction triggers) {
  return World().OverlapPoint(point, layerMask, triggers);
}

Vector3 Physics::gravity() { return World().gravity(); }
// A gravity whose x or y is not finite is refused and the old one stays; z is dropped.
void Physics::SetGravity(Vector3 g) { World().SetGravity(g); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  World().IgnoreCollision(a, b, ignore);
}
void Physics::SyncTransforms() { World().SyncTransforms(); }

int LayerMask::NameToLayer(std::string_view name) { return World().NameToLayer(name); }
// A layer outside 0 to 31 gives an empty string.
std::string LayerMask::LayerToName(int layer) { return World().LayerName(layer); }
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = World().NameToLayer(n);
    // "Default" (layer 0) and "Water" (layer 4) give 1 | 16 = 17. The check matters because
    // shifting by the -1 of an unknown name is undefined.
    if (layer >= 0) mask |= 1u << layer;
  }
  // Layer 31 sets the sign bit, so a valid mask can be negative; test it against 0, not for being
  // positive.
  return static_cast<int>(mask);
}

}  // namespace engine
