#pragma once
// A ray: an origin and a direction (normalised on construction). Rays in
// the plane of play have z 0; a camera's ray runs along the view axis (+z).

#include "engine/core/math.hpp"

namespace engine {

struct Ray {
  Vector3 origin{};
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
