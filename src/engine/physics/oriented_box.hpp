#pragma once
// A rectangle in the plane with any rotation: the exact shape the world's
// own zone test and overlap queries use (Box2D's polygons carry
// a skin that would make touching boxes overlap).

#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

struct OrientedBox {
  Vector2 center{};
  Vector2 half{};        // half extents along the box's own axes
  Vector2 axisX{1, 0};   // unit axes (rotation of the box)
  Vector2 axisY{0, 1};

  static OrientedBox Make(Vector2 center, Vector2 half, float radians) {
    OrientedBox b;
    b.center = center;
    b.half = {std::fabs(half.x), std::fabs(half.y)};
    if (radians != 0.0f) b.Rotate(radians);
    return b;
  }

  // Without rotation (most of a level's boxes): its axes are the world's.
  bool AxisAligned() const { return axisX.x == 1.0f && axisX.y == 0.0f && axisY.x == 0.0f && axisY.y == 1.0f; }

  // Overlap with positive area: boxes that only touch do not overlap.
  bool Overlaps(const OrientedBox& other) const {
    if (!AxisAligned() || !other.AxisAligned()) return OverlapsRotated(other);
    // The separating-axis test on the world's two axes, with the same
    // numbers (and the same answer for a box of no number).
    const float dx = std::fabs(other.center.x - center.x), dy = std::fabs(other.center.y - center.y);
    return !(dx >= half.x + other.half.x) && !(dy >= half.y + other.half.y);
  }
  bool Contains(Vector2 point) const;
  // The enclosing axis-aligned rectangle.
  Vector2 Min() const { return center - Reach(); }
  Vector2 Max() const { return center + Reach(); }

 private:
  // Half the enclosing rectangle's size.
  Vector2 Reach() const {
    return {half.x * std::fabs(axisX.x) + half.y * std::fabs(axisY.x),
            half.x * std::fabs(axisX.y) + half.y * std::fabs(axisY.y)};
  }
  bool OverlapsRotated(const OrientedBox& other) const;
  // Axes turned by `radians` from the world's.
  void Rotate(float radians);
};

}  // namespace engine
