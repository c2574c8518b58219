/*
 * Places a crank lever in one of two poses without a tween and sets its sprites and glow to match.
 * The parts are looked up before the base start-up, because that applies InitialState through
 * Animate, which needs them.
 */
#include "mechanisms/switches/switch_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "mechanisms/switches/switch_parts.hpp"

void SwitchController::OnStarted() {
  activateTransform = SwitchParts::Child(transform(), "ActivatePosition");
  deactivateTransform = SwitchParts::Child(transform(), "DeactivatePosition");
  look.Find(transform(), {"Lab_ManivelaManoplaAtiva", "Lab_ManivelaManoplaDes", "manivelaElevador_LuzVerde",
                          "manivelaElevador_LuzVerm"});
  SwitchControllerBase::OnStarted();
}

void SwitchController::Animate(SwitchStates state, bool /*instant*/) {
  KillAllTweens();
  look.SnapTo(IsOn(state));
  look.Show(IsOn(state));
}

engine::Ref<engine::Transform> SwitchController::GetInteractionTransform(engine::Vector3 /*characterPosition*/) {
  // Follows currentState, so while a flip waits for its delay the point of the old state is still
  // returned.
  return IsOn(currentState) ? deactivateTransform : activateTransform;
}

float SwitchController::GetInteractionDirection(engine::Vector3 characterPosition) {
  return SwitchParts::Facing(transform(), GetInteractionTransform(characterPosition).get());
}
