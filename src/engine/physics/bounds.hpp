#pragma once
// An axis-aligned box in world space by its centre and full size (z kept:
// camera picks use the depth).

#include "engine/core/math.hpp"

namespace engine {

struct Bounds {
  Vector3 center{};
  Vector3 size{};

  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  // In the plane of play (x and y).
  bool Contains(Vector2 p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
  }
  bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y && max().y >= o.min().y;
  }
};

}  // namespace engine
