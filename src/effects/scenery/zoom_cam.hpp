#pragma once
// ZoomCam: zooms its object's camera a step each frame: `zoom` 1 zooms in
// (the zoom factor falls by `VelocidadeZoom`), 2 zooms out (it grows), any
// other value holds. The factor never reaches 0: the camera keeps it at its
// smallest positive zoom.

#include <cstdint>

#include "engine/core/behaviour.hpp"

class ZoomCam : public engine::Behaviour {
 public:
  float VelocidadeZoom = 0.001f;
  std::int32_t zoom = 0;

  void OnFrame() override;
  void setZoom(int value);
  void Zoom();
};
