/*
 * Maps points between the screen, the viewport and the world for an orthographic camera. Viewport
 * fractions are the middle step: screen to world and back are each two conversions chained through
 * them. The pixel rectangle sets the aspect, which with the zoom sets the world rectangle. All of
 * it is worked out anew on each call, so a changed field or a moved transform counts at once.
 */
#include "engine/render/camera.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/screen.hpp"

namespace engine {

// NaN fails the comparison and so also gives kMinZoom, which keeps the division in
// ScaledResolution away from zero.
void Camera::SetZoomFactor(float zoom) { zoom_ = zoom > kMinZoom ? zoom : kMinZoom; }

Vector2 Camera::ScreenResolution() const {
  // Both sides must be positive: (800, 0) falls back to the design size.
  if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
  return render::DesignSize();
}

Rect Camera::pixelRect() const {
  Vector2 s = ScreenResolution();
  return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector2 Camera::ScaledResolution() const {
  // With orthographicSize 540, zoom 2 and a 16:9 viewport, h is 540 and the width 960.
  float h = 2 * orthographicSize / zoom_;
  return {h * aspect(), h};
}

Rect Camera::ScreenExtents() const {
  Vector2 size = ScaledResolution();
  Vector3 p = transform().position();
  return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Rect e = ScreenExtents();
  return {e.x + v.x * e.width, e.y + v.y * e.height, transform().position().z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Rect e = ScreenExtents();
  float x = e.width != 0 ? (w.x - e.x) / e.width : 0.0f;
  float y = e.height != 0 ? (w.y - e.y) / e.height : 0.0f;
  return {x, y, w.z - transform().position().z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect p = pixelRect();
  // For a viewport on the right half of a 1920-wide screen, x = 1440 gives (1440 - 960) / 960 =
  // 0.5. Points outside the viewport are not clamped; an empty one gives 0.
  float x = p.width != 0 ? (s.x - p.x) / p.width : 0.0f;
  float y = p.height != 0 ? (s.y - p.y) / p.height : 0.0f;
  return {x, y, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ScreenPointToRay(Vector3 s) const {
  // z is replaced by 0 so that the ray starts in the camera's own plane.
  Vector3 origin = ScreenToWorldPoint(Vector3(s.x, s.y, 0));
  return {origin, {0, 0, 1}};
}

bool Camera::Sees(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, hence the range
  // check first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<std::uint32_t>(cullingMask) >> layer) & 1u;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Scene* s : Runtime::Instance().liveScenes())
    s->ForEachObject(
        [&](GameObject& g) {
          for (Camera* c : g.GetComponents<Camera>())
            if (c->enabled() && !c->IsDestroying()) out.push_back(c);
        },
        false);
  return out;
}

Camera* Camera::main() {
  // Gathers the cameras of all live scenes on each call, so it is costly to repeat in a loop.
  for (Camera* c : allCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace engine
