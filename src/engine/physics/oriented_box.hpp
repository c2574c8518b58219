#pragma once
// A rectangle in the plane with any rotation: the exact shape the world's
// own zone test and overlap queries use (Box2D's polygons carry
// a skin that would make touching boxes overlap).

#include "engine/core/math.hpp"

namespace engine {

struct OrientedBox {
  Vector2 center{};
  Vector2 half{};        // half extents along the box's own axes
  Vector2 axisX{1, 0};   // unit axes (rotation of the box)
  Vector2 axisY{0, 1};

  static OrientedBox Make(Vector2 center, Vector2 half, float radians);

  // Overlap with positive area: boxes that only touch do not overlap.
  bool Overlaps(const OrientedBox& other) const;
  bool Contains(Vector2 point) const;
  // The enclosing axis-aligned rectangle.
  Vector2 Min() const;
  Vector2 Max() const;
};

}  // namespace engine
