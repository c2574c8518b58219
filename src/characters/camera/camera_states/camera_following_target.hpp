#pragma once
// The camera easing towards the drag target. Each frame it closes a share
// of the distance proportional to the frame time (SmoothFactor per second);
// within Epslon of the target it stops the camera. While the target lies
// outside the open sections the clamp keeps the camera short of it and the
// state stays until the next press resets the target.

#include "characters/camera/camera_states/camera_sate.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
}

namespace Assets::Scripts::Controllers::Camera::CameraStates {

class CameraFollowingTarget : public CameraSate {
 public:
  CameraFollowingTarget(engine::Ref<::CameraController> controller, engine::Ref<engine::Transform> target);

  void Update() override;

  // The share of the distance closed in one frame of `deltaTime` seconds.
  // SmoothFactor x deltaTime, at most 1: a longer frame (a hitch, a slow
  // device) lands on the target instead of overshooting it, which would
  // swing the camera further out on every frame.
  static float StepFraction(float deltaTime);

  static constexpr float Epslon = 0.1f;
  static constexpr float SmoothFactor = 8.0f;

 private:
  engine::Ref<engine::Transform> target;
};

}  // namespace Assets::Scripts::Controllers::Camera::CameraStates
