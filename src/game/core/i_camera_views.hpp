#pragma once
// What the rest of the game asks of the level camera without needing the
// camera controller itself: which cameras a level scene has and which world
// rectangle each one shows. The camera controller (characters library)
// implements it; the game library reaches it through ControllerManager, so
// that `game` never links `characters`.

#include "engine/core/math.hpp"

namespace engine {
class Camera;
}

namespace Assets::Scripts::Core {

class ICameraViews {
 public:
  virtual ~ICameraViews() = default;

  // The scene's main camera; null when the scene has none.
  virtual engine::Camera* Camera() const = 0;
  // The camera of the HUD camera object; null when the scene has none.
  virtual engine::Camera* HudCamera() const = 0;
  // The world rectangle between the viewport corners (0, 0) and (1, 1);
  // the zero rectangle when the camera is missing.
  virtual engine::Rect GetCamBoundaries() const = 0;
  virtual engine::Rect GetHudCamBoundaries() const = 0;
};

}  // namespace Assets::Scripts::Core
