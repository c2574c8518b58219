#pragma once
// A contact between two solid colliders, as the side receiving the call
// sees it: `collider` is the other one; `gameObject` is the other body's
// object (the other collider's object when it has no body); normals point
// from the other body towards this one.

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vector3 point{};
  Vector3 normal{};
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Ref<Rigidbody> rigidbody;
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity{};  // the other body's velocity minus this one's

  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
  // The other object's tag (empty once it is gone).
  std::string tag() const { return gameObject ? gameObject->tag() : std::string(); }
  bool CompareTag(std::string_view t) const { return gameObject && gameObject->CompareTag(t); }
};

}  // namespace engine
