/*
 * Answers what renderers have in common: whether the object is drawn, its layer and depth, and
 * where local points and rectangles lie in the world.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

bool Renderer::IsDrawn() const { return enabled_ && gameObject().activeInHierarchy() && !gameObject().IsDestroying(); }

int Renderer::DrawLayer() const { return gameObject().layer(); }

float Renderer::DrawDepth() const { return transform().position().z; }

Vector2 Renderer::ToWorld(Vector2 local) const { return transform().TransformPoint(Vector3(local.x, local.y, 0)).xy(); }

// Rotation can make a different corner the outermost, so all four are transformed: a unit square
// turned by 45 degrees gives a box about 1.41 wide.
Rect Renderer::WorldRect(const Rect& local) const {
  Vector2 c[4] = {ToWorld({local.xMin(), local.yMin()}), ToWorld({local.xMax(), local.yMin()}),
                  ToWorld({local.xMax(), local.yMax()}), ToWorld({local.xMin(), local.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
