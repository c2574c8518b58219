/*
 * Keeps an object at one of nine points of a camera's view, plus an offset. Each call looks up the
 * camera again, takes its visible rectangle, turns the anchor into a world point there and writes
 * the transform only if that differs.
 */
#include "engine/ui/ui_anchor.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

Camera* UIAnchor::ResolveCamera() const {
  if (Camera* c = anchorCamera.get()) return c;
  // A parent camera counts only while active and enabled; the one set explicitly above is taken
  // without that test.
  if (Camera* c = GetComponentInParent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return UISystem::CameraFor(gameObject());
}

Vector2 UIAnchor::PointOf(const Rect& v, AnchorPoint a) {
  float cx = v.x + v.width / 2, cy = v.y + v.height / 2;
  switch (a) {
    case AnchorPoint::UpperLeft: return {v.xMin(), v.yMax()};
    case AnchorPoint::UpperCenter: return {cx, v.yMax()};
    case AnchorPoint::UpperRight: return {v.xMax(), v.yMax()};
    case AnchorPoint::MiddleLeft: return {v.xMin(), cy};
    case AnchorPoint::MiddleCenter: return {cx, cy};
    case AnchorPoint::MiddleRight: return {v.xMax(), cy};
    case AnchorPoint::LowerLeft: return {v.xMin(), v.yMin()};
    case AnchorPoint::LowerCenter: return {cx, v.yMin()};
    case AnchorPoint::LowerRight: return {v.xMax(), v.yMin()};
  }
  // A value outside the nine enumerators falls through to the centre.
  return {cx, cy};
}

void UIAnchor::Reposition() {
  Camera* cam = ResolveCamera();
  if (!cam) return;
  Vector2 p = PointOf(cam->ScreenExtents(), anchor) + offset;
  Vector3 now = transform().position();
  Vector3 want(p.x, p.y, now.z);
  if (!(want == now)) transform().SetPosition(want);  // no move, no transform change
}

}  // namespace engine::ui
