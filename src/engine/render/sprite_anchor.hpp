#pragma once
// The point of a sized sprite or a text that sits at its object's origin.
// A chain anchored UpperCenter hangs down from its top; a board anchored
// MiddleLeft grows to the right from its hinge.

#include "engine/core/math.hpp"

namespace engine {

enum class SpriteAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// The anchor as a fraction of the size: (0, 0) lower left, (1, 1) upper
// right.
inline Vector2 AnchorFraction(SpriteAnchor a) {
  int i = static_cast<int>(a);
  int column = i % 3, row = i / 3;
  return {column * 0.5f, 1.0f - row * 0.5f};
}

// The rectangle of `size` placed so that its anchor point is at (0, 0).
inline Rect AnchoredRect(SpriteAnchor a, Vector2 size) {
  Vector2 f = AnchorFraction(a);
  return {-f.x * size.x, -f.y * size.y, size.x, size.y};
}

}  // namespace engine
