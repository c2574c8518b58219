#pragma once
// The base of the level camera's states: each knows the camera controller
// it moves. A state may be left or covered while it is interruptable,
// which it is from construction until a subclass says otherwise.

#include <utility>

#include "engine/core/ref.hpp"
#include "game/core/i_state.hpp"

class CameraController;

namespace Assets::Scripts::Controllers::Camera::CameraStates {

class CameraSate : public Core::StateMachine::IState {
 public:
  explicit CameraSate(engine::Ref<::CameraController> controller) : controller(std::move(controller)) {}

  bool IsInterruptable() const override { return isInterruptable_; }
  void SetInterruptable(bool value) { isInterruptable_ = value; }

  void Begin() override {}
  void End() override {}
  void Update() override {}

 protected:
  engine::Ref<::CameraController> controller;

 private:
  bool isInterruptable_ = true;
};

}  // namespace Assets::Scripts::Controllers::Camera::CameraStates
