#pragma once
// The airport lever, mirrored by Invert. Without DeactivateOnFeedback the
// lever always springs back to rest after a crank and only the lamp and
// the lever's colour show the state. With DeactivateOnFeedback it starts
// off, stays down once cranked on (refusing to be cranked again), sends
// "@onComplete" with its package and returns to rest silently once as many
// completions as Targets has entries have come back.

#include <cstdint>
#include <vector>

#include "game/core/command_parameter.hpp"
#include "mechanisms/switches/lever_look.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

class AirportSwitchController : public SwitchControllerBase {
 public:
  static constexpr float kSpringBackSeconds = 0.3f;

  engine::Ref<engine::Transform> interactTransform;
  LeverLook look;
  float direction = 0;  // read by nothing
  std::int32_t numActiveTargets = 0;

  // --- level data --------------------------------------------------------------------
  bool Invert = false;
  bool DeactivateOnFeedback = false;
  std::vector<Assets::Scripts::Core::CommandParameter> CommandParameters;

  void OnStarted() override;
  void Setup() override;
  void Animate(SwitchStates state, bool instant) override;
  engine::ValueMapPtr CreateCommandPackage(SwitchStates state) override;
  bool Interact(const engine::Value& param) override;
  // With DeactivateOnFeedback it is saved at rest, and a restore forgets
  // the reports it was waiting for.
  void SaveState() override;
  void LoadState() override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  float GetInteractionDirection(engine::Vector3 characterPosition) override;

  // A receiver's report that its commanded motion is over.
  void OnCompleteCallback(const engine::Value& value);

 protected:
  void FlipDone(SwitchStates state) override;

 private:
  void Mirror();
  void Return();

  // The last report came while the flip was still sending: the return
  // waits until the flip has set its state, or the flip would undo it.
  bool returnAfterFlip_ = false;
};
