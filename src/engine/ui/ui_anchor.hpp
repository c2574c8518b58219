#pragma once
// engine::ui::UIAnchor: keeps its object at a point of a camera's view
// rectangle (a corner, an edge's middle or the centre), plus an offset in
// world units, whatever the screen's shape or the camera's zoom. HUD groups
// ("AnchorLowerRight", "UpperLeft" ...) carry one and hold their buttons as
// children. It follows the camera every frame, before drawing; its own z is
// kept.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class AnchorPoint {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class UIAnchor : public Behaviour {
 public:
  // --- scene data -------------------------------------------------------------
  AnchorPoint anchor = AnchorPoint::MiddleCenter;
  Vector2 offset{0, 0};
  // The camera whose view it keeps to; when not set, the nearest camera
  // among its parents, else the topmost camera that draws its layer.
  Ref<Camera> anchorCamera;

  // The camera it follows now (null: none, it stays where it is).
  Camera* ResolveCamera() const;
  // The world point of `anchor` on that camera's view.
  static Vector2 PointOf(const Rect& view, AnchorPoint anchor);
  // Moves the object there (called every frame; also at start).
  void Reposition();

  void OnCreated() override { Reposition(); }
  void OnStarted() override { Reposition(); }
};

}  // namespace engine::ui
