/*
 * Moves the camera a fraction of the way to its target on each update and stops it once the target
 * is reached or gone. The controller runs it from OnLateFrame.
 */
#include "characters/camera/camera_states/camera_following_target.hpp"

#include <algorithm>

#include "characters/camera/camera_controller.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace Assets::Scripts::Controllers::Camera::CameraStates {

CameraFollowingTarget::CameraFollowingTarget(engine::Ref<::CameraController> controller,
                                             engine::Ref<engine::Transform> target)
    : CameraSate(std::move(controller)), target(std::move(target)) {}

float CameraFollowingTarget::StepFraction(float deltaTime) {
  // A frame of 0.016 s closes 0.128 of the distance; from 0.125 s on, the whole of it.
  return std::clamp(SmoothFactor * deltaTime, 0.0f, 1.0f);
}

void CameraFollowingTarget::Update() {
  ::CameraController* cam = controller.get();
  engine::Transform* goal = target.get();
  if (!cam) return;
  if (!goal) {
    // Stop resets the machine holding this state, so the update ends at once.
    cam->Stop();
    return;
  }
  engine::Vector3 position = cam->CameraPosition();
  engine::Vector3 d = goal->position() - position;
  if (d.Magnitude() < Epslon) {
    cam->Stop();
    return;
  }
  cam->SetCameraPosition(position + d * StepFraction(static_cast<float>(engine::Time::deltaTime())));
  cam->Invalidate();
}

}  // namespace Assets::Scripts::Controllers::Camera::CameraStates
