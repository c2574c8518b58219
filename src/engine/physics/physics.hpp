#pragma once
// engine::Physics: the game's entry to the world's queries and settings,
// in game units. Every query first brings the world up to date with the
// transforms written since the last step.
//
// Rays in the plane find the first (or every) collider they enter. A ray
// along the view axis (a camera pick, or the characters' depth ray) is a
// point query: it finds the colliders under its origin and orders them by
// the face it meets first (looking along +z, the front face: centre z
// minus half the depth).

#include <limits>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/query_trigger_interaction.hpp"
#include "engine/core/ray.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int IgnoreRaycastLayer = 1 << kIgnoreRaycastLayer;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders overlapping a box (centre, half extents, rotation about z in
  // degrees), in a fixed order. Touching is not overlapping.
  static std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, float degrees = 0,
                                               int layerMask = AllLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a buffer the caller keeps; returns how many were written
  // (at most the buffer's size).
  static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> results,
                                float degrees = 0, int layerMask = AllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Ref<Collider>> OverlapPoint(Vector2 point, int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(Vector3 unitsPerSecondSquared);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static void SyncTransforms();
};

// Layer names and masks (the scene settings name the layers).
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
