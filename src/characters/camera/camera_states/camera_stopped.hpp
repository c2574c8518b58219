#pragma once
// The camera at rest: the permanent bottom of the camera's state stack.

#include "characters/camera/camera_states/camera_sate.hpp"

namespace Assets::Scripts::Controllers::Camera::CameraStates {

class CameraStopped : public CameraSate {
 public:
  using CameraSate::CameraSate;
};

}  // namespace Assets::Scripts::Controllers::Camera::CameraStates
