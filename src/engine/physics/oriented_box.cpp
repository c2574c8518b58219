/*
 * Tests rotated boxes and points by projecting them on box axes, whose unit length makes each dot
 * product a plain distance.
 */
#include "engine/physics/oriented_box.hpp"

#include <cmath>

namespace engine {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Half the width of `b` projected on `axis`.
float Radius(const OrientedBox& b, Vector2 axis) {
  return b.half.x * std::fabs(Dot(b.axisX, axis)) + b.half.y * std::fabs(Dot(b.axisY, axis));
}

bool SeparatedOn(const OrientedBox& a, const OrientedBox& b, Vector2 axis) {
  float distance = std::fabs(Dot(b.center - a.center, axis));
  // With half widths 1 and 2, centres 3 apart count as separated, so touching is no overlap.
  return distance >= Radius(a, axis) + Radius(b, axis);
}

}  // namespace

void OrientedBox::Rotate(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  axisX = {c, s};
  axisY = {-s, c};
}

// Two rectangles are apart exactly when one of these four axes separates them.
bool OrientedBox::OverlapsRotated(const OrientedBox& o) const {
  return !SeparatedOn(*this, o, axisX) && !SeparatedOn(*this, o, axisY) && !SeparatedOn(*this, o, o.axisX) &&
         !SeparatedOn(*this, o, o.axisY);
}

bool OrientedBox::Contains(Vector2 p) const {
  Vector2 d = p - center;
  return std::fabs(Dot(d, axisX)) <= half.x && std::fabs(Dot(d, axisY)) <= half.y;
}

}  // namespace engine
