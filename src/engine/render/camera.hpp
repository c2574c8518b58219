#pragma once
// engine::Camera: an orthographic 2D camera, looking along +z from its
// transform's position (cameras do not rotate).
//
// What it shows: a world rectangle centred on its position, of height
// 2 x orthographicSize / ZoomFactor and of the width that gives it the
// aspect of its pixel rectangle. ZoomFactor above 1 zooms in (2 shows half
// as much world, each thing twice as large), below 1 zooms out; it stays
// above 0.
//
// Screen space: pixels of the game's screen with y up and (0, 0) at the
// lower left (the design frame, 1920 x 1080, see screen.hpp); `rect` is the
// camera's viewport as fractions of the screen. With the defaults
// (orthographicSize 540, zoom 1, full screen) one world unit is one screen
// pixel.
//
// Drawing: the cameras draw in ascending `depth` (the HUD camera above the
// level's), each only the objects whose layer bit is set in `cullingMask`.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ray.hpp"

namespace engine {

class Camera : public Behaviour {
 public:
  enum class ClearFlags { SolidColor, DepthOnly, Nothing };

  static constexpr float kMinZoom = 1e-4f;

  // --- scene data -------------------------------------------------------------
  float orthographicSize = 540;
  float depth = 0;
  std::int32_t cullingMask = -1;  // every layer
  Rect rect{0, 0, 1, 1};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  float ZoomFactor() const { return zoom_; }
  // Values at or below 0 (and NaN) become kMinZoom.
  void SetZoomFactor(float zoom);

  // The screen this camera maps onto (the design frame unless set apart for
  // a tool or a test; (0, 0) follows the display again).
  Vector2 ScreenResolution() const;
  void SetScreenResolution(Vector2 size) { screenOverride_ = size; }
  // The design resolution the game's art was made for (1920 x 1080).
  Vector2 TargetResolution() const { return targetResolution_; }
  void SetTargetResolution(Vector2 size) { targetResolution_ = size; }

  // The viewport in screen pixels.
  Rect pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;

  // The world size shown (width, height) and the world rectangle shown,
  // between the viewport corners (0, 0) and (1, 1).
  Vector2 ScaledResolution() const;
  Rect ScreenExtents() const;
  Rect GetBoundaries() const { return ScreenExtents(); }

  // Conversions. A screen or viewport point's z is the distance in front of
  // the camera; a world point's z comes back as that distance.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Whether objects on `layer` are drawn by this camera.
  bool Sees(int layer) const;

  // The first enabled camera tagged "MainCamera" whose object is active
  // (active scene first, scene order); null when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in scene order.
  static std::vector<Camera*> allCameras();

 private:
  float zoom_ = 1;
  Vector2 screenOverride_{0, 0};
  Vector2 targetResolution_{1920, 1080};
};

}  // namespace engine
