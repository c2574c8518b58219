/*
 * Turns a valve wheel between two end angles and shakes its base while it is open. Animate starts
 * the spin and sets the shaking flag, and OnFrame carries the shake on from there until the next
 * flip.
 */
#include "mechanisms/switches/hydro_switch_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/switches/switch_parts.hpp"
#include "mechanisms/switches/valve_shake.hpp"

void HydroSwitchController::OnStarted() {
  activateTransform = SwitchParts::Child(transform(), "ActivatePosition");
  deactivateTransform = SwitchParts::Child(transform(), "DeactivatePosition");
  leaverBase = SwitchParts::Child(transform(), "Base");
  leaver = SwitchParts::Child(transform(), "Base/RegistroSprite");
  // Without the wheel child or its sprite the handle is left empty, and Animate then skips the
  // spin.
  engine::Sprite* sprite = leaver ? leaver->gameObject().GetComponent<engine::Sprite>() : nullptr;
  leaverSprite = sprite ? engine::RefTo(*sprite) : engine::Ref<engine::Sprite>();
  SwitchControllerBase::OnStarted();
}

void HydroSwitchController::Animate(SwitchStates state, bool instant) {
  KillAllTweens();
  const bool on = IsOn(state);
  if (leaver) {
    // Apart from full turns, -1011 leaves the wheel at 69 degrees (-1011 + 1080) and 1112 at 32
    // (1112 - 1080).
    To(engine::Value(leaver), instant ? 0.0 : kSpinSeconds,
       Tweening::OptionList{{"eulerAngles", engine::Vector3(0, 0, on ? kOpenAngle : kClosedAngle)}});
  }
  isShaking = on;
  shakeDirection = 1;
  destination = 1;
}

void HydroSwitchController::OnFrame() {
  // Shake is tested on each frame, not in Animate, so changing it while the valve is open takes
  // effect at once.
  if (!isShaking || !Shake) return;
  if (engine::Transform* base = leaverBase.get())
    ValveShake::Step(*base, static_cast<float>(engine::Time::deltaTime()), shakeDirection, destination);
}

engine::Ref<engine::Transform> HydroSwitchController::GetInteractionTransform(engine::Vector3 /*characterPosition*/) {
  return IsOn(currentState) ? deactivateTransform : activateTransform;
}

float HydroSwitchController::GetInteractionDirection(engine::Vector3 characterPosition) {
  return SwitchParts::Facing(transform(), GetInteractionTransform(characterPosition).get());
}
