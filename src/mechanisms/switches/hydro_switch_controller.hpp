#pragma once
// The water valve wheel: cranking it open spins the wheel round and,
// while open (and Shake is on), the valve shakes. Operated from
// "ActivatePosition" (to open) or "DeactivatePosition" (to close).

#include <cstdint>

#include "mechanisms/switches/switch_controller_base.hpp"

namespace engine {
class Sprite;
}

class HydroSwitchController : public SwitchControllerBase {
 public:
  static constexpr double kSpinSeconds = 1.0;
  // The wheel's end angles, several turns apart.
  static constexpr float kOpenAngle = -1011.0f;
  static constexpr float kClosedAngle = 1112.0f;

  engine::Ref<engine::Transform> activateTransform;
  engine::Ref<engine::Transform> deactivateTransform;
  engine::Ref<engine::Transform> leaver;
  engine::Ref<engine::Transform> leaverBase;
  float direction = 0;
  engine::Ref<engine::Sprite> leaverSprite;
  bool isShaking = false;
  std::int32_t shakeDirection = 1;
  float destination = 1;
  float position = 0;  // read by nothing

  void OnStarted() override;
  void OnFrame() override;
  void Animate(SwitchStates state, bool instant) override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  float GetInteractionDirection(engine::Vector3 characterPosition) override;
};
