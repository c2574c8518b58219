#pragma once
// The one-position lever: after a crank it springs straight back. Without
// a Duration it behaves as a plain switch (its lamp shows the state). With
// a Duration every crank is a pulse: the lamp shows green for Duration
// seconds, the receivers get a package holding only "id", and the
// trackable state never changes.

#include "mechanisms/switches/lever_look.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

class OnePositionSwitchController : public SwitchControllerBase {
 public:
  static constexpr double kSpringBackSeconds = 0.1;
  // The pulse's own delay, on the tween engine's default ticker.
  static constexpr double kPulseDelay = 0.35;

  engine::Ref<engine::Transform> interactTransform;
  LeverLook look;
  float direction = 0;  // read by nothing

  // --- level data --------------------------------------------------------------------
  float Duration = 0;

  void OnStarted() override;
  void GoTo(SwitchStates state, bool executeCommand) override;
  void Animate(SwitchStates state, bool instant) override;
  void LoadState() override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  float GetInteractionDirection(engine::Vector3 characterPosition) override;

 private:
  void Pulse(SwitchStates state);
};
