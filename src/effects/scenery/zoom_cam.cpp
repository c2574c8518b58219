#include "effects/scenery/zoom_cam.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"

void ZoomCam::OnFrame() { Zoom(); }

void ZoomCam::setZoom(int value) { zoom = value; }

void ZoomCam::Zoom() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  // The camera clamps the factor above 0, so a long zoom in stops at its
  // closest view instead of flipping or dividing by zero.
  if (zoom == 1) camera->SetZoomFactor(camera->ZoomFactor() - VelocidadeZoom);
  else if (zoom == 2) camera->SetZoomFactor(camera->ZoomFactor() + VelocidadeZoom);
}
