#pragma once
// The water tap: its handle faces one way open and the other closed,
// plays its "Abre" clip when turned, and the tap shakes while open (and
// Shake is on). Operated from "ActivatePosition" or "DeactivatePosition".

#include <cstdint>

#include "engine/core/event.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

namespace engine {
class SpriteAnimator;
}

class WaterTapController : public SwitchControllerBase {
 public:
  static constexpr const char* kTurnClip = "Abre";

  engine::Ref<engine::Transform> activateTransform;
  engine::Ref<engine::Transform> deactivateTransform;
  engine::Ref<engine::Transform> leaver;
  engine::Ref<engine::Transform> leaverBase;
  float direction = 0;
  engine::Ref<engine::SpriteAnimator> leaverAnimator;
  bool isShaking = false;
  std::int32_t shakeDirection = 1;
  float destination = 1;
  float position = 0;  // read by nothing

  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void Animate(SwitchStates state, bool instant) override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  float GetInteractionDirection(engine::Vector3 characterPosition) override;

 private:
  engine::EventToken clipToken_;
  bool subscribed_ = false;
};
