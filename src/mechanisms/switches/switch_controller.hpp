#pragma once
// The crank lever of the laboratory world: the lever snaps between its two
// poses, lamp and lever change sprites and the glow turns green or red.
// The character stands at "ActivatePosition" to switch it on and at
// "DeactivatePosition" to switch it off.

#include "mechanisms/switches/lever_look.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"

class SwitchController : public SwitchControllerBase {
 public:
  // Read by nothing; kept for the level data.
  float direction = 0;
  engine::Ref<engine::Transform> activateTransform;
  engine::Ref<engine::Transform> deactivateTransform;
  LeverLook look;

  void OnStarted() override;
  void Animate(SwitchStates state, bool instant) override;
  engine::Ref<engine::Transform> GetInteractionTransform(engine::Vector3 characterPosition) override;
  // The switch's x-scale sign times that of the interaction point.
  float GetInteractionDirection(engine::Vector3 characterPosition) override;
};
