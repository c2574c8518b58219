#pragma once
// The pressure switch any character stands on: it flips 0.1 s after a
// character steps on or off, squashes, and its lights follow the state. It
// sends the plain package with "@ignoreCheckpoint"; a checkpoint taken
// while it is held restores it released.

#include <vector>

#include "characters/i_pressure_switch.hpp"
#include "effects/color_pulser.hpp"
#include "effects/random_flash.hpp"
#include "engine/core/math.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

class PositionSwitchController : public SwitchControllerBase, public IPressureSwitch {
 public:
  engine::Ref<engine::Transform> interactTransform;
  // Read by nothing.
  engine::Ref<engine::Transform> leaver;
  engine::Ref<engine::Transform> leaverBase;
  engine::Ref<engine::Transform> switchBase;
  std::vector<engine::Ref<engine::Transform>> backLights;
  std::vector<engine::Ref<engine::Transform>> lights;
  // The lights' pulses and the switch's own flash, on while it is held.
  std::vector<engine::Ref<ColorPulser>> lightPulsers;
  engine::Ref<RandomFlash> flash;
  engine::Vector3 originalScale{1, 1, 1};

  InteractionClasses Class() const override { return InteractionClasses::Switch; }
  // Held while activated: a second character is only walked to it.
  bool IsHeld() const override { return State() == static_cast<std::int32_t>(SwitchStates::Activated); }
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;

  void OnStarted() override;
  void Animate(SwitchStates state, bool instant) override;
  void SaveState() override;
  engine::ValueMapPtr CreateCommandPackage(SwitchStates state) override;
};
