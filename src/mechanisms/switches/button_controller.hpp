#pragma once
// The floor button any character stands on: it flips 0.1 s after a
// character steps on or off, squashes, lights green or red and sends its
// activate or deactivate parameters with "@ignoreCheckpoint". A checkpoint
// taken while it is held restores it released.
//
// WaitForFeedback: once pressed it stays down, refusing the release, until
// as many completions as Targets has entries have come back; a character
// that tried to step off meanwhile is let go then. DeactivateImmediately:
// the button lets go on its own (its character is sent off 0.5 s after the
// flip, and the squash's end asks for the release).

#include <cstdint>
#include <vector>

#include "effects/transform_pulser.hpp"
#include "engine/core/math.hpp"
#include "game/core/command_parameter.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

class ButtonController : public SwitchControllerBase {
 public:
  static constexpr double kSendOffSeconds = 0.5;

  engine::Ref<engine::Transform> interactTransform;
  engine::Ref<engine::Transform> switchBody;
  engine::Ref<engine::Transform> switchBase;
  engine::Ref<engine::Transform> button;
  engine::Ref<engine::Transform> redLight;
  engine::Ref<engine::Transform> greenLight;
  std::vector<engine::Ref<engine::Transform>> pointers;
  // The pointers' pulses, switched on while the button is pressed.
  std::vector<engine::Ref<TransformPulser>> pointerPulsers;
  engine::Vector3 originalScale{1, 1, 1};
  engine::Vector3 originalButtonScale{1, 1, 1};
  std::int32_t numActiveTargets = 0;
  bool deactivateWhenDone = false;

  // --- level data --------------------------------------------------------------------
  bool DeactivateImmediately = false;
  bool WaitForFeedback = false;
  std::vector<Assets::Scripts::Core::CommandParameter> ActivateCommandParameters;
  std::vector<Assets::Scripts::Core::CommandParameter> DeactivateCommandParameters;

  bool IsWaiting() const { return isWaiting_; }
  void SetIsWaiting(bool value) { isWaiting_ = value; }

  InteractionClasses Class() const override { return InteractionClasses::Switch; }
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;

  void OnStarted() override;
  void Animate(SwitchStates state, bool instant) override;
  void SaveState() override;
  // Also forgets any feedback it was waiting for.
  void LoadState() override;
  engine::ValueMapPtr CreateCommandPackage(SwitchStates state) override;
  // While pressed: a press is refused; while also waiting for feedback a
  // release is refused and remembered.
  bool Interact(const engine::Value& param) override;

  void OnCompleteCallback(const engine::Value& value);

 private:
  void SendCharacterOff();

  bool isWaiting_ = false;
};
