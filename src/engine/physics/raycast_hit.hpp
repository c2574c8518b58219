#pragma once
// What a ray cast, a camera pick or a sweep found.

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, if any
  Vector3 point{};
  Vector3 normal{};          // of the surface hit, towards the ray's origin
  float distance = 0;        // along the ray from its origin
};

}  // namespace engine
