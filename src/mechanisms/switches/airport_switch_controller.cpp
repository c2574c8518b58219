/*
 * Runs a lever that either springs back after each crank or stays down until its receivers report
 * back. Setup mirrors the parts before the base class sets up, and Animate then moves the lever
 * between the mirrored poses. In the feedback mode CreateCommandPackage arms a counter,
 * OnCompleteCallback counts it down, and Return puts the lever back to rest. A return that falls
 * due during sending is left to FlipDone.
 */
#include "mechanisms/switches/airport_switch_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/switches/lever_motion.hpp"
#include "mechanisms/switches/switch_parts.hpp"

namespace {

// Taking the size first and then the sign makes the result independent of the current sign, so
// mirroring twice does no harm.
void MirrorSpriteScale(engine::Sprite* sprite, float d) {
  if (!sprite) return;
  engine::Vector3 s = sprite->scale();
  s.x = std::fabs(s.x) * d;
  sprite->SetScale(s);
}

// Into -180..180, then its size on the mirrored side.
void MirrorPose(engine::Transform* pose, float d) {
  if (!pose) return;
  engine::Vector3 e = pose->localEulerAngles();
  // Worked example: 330 becomes -30, whose size is 30, so the pose ends at 30 with d = 1 and at
  // -30 with d = -1. Without the wrap, the size would be taken from 330.
  float z = e.z;
  if (z > 180.0f) z -= 360.0f;
  if (z < -180.0f) z += 360.0f;
  e.z = std::fabs(z) * d;
  pose->SetLocalEulerAngles(e);
}

}  // namespace

void AirportSwitchController::OnStarted() {
  interactTransform = SwitchParts::Child(transform(), "InteractPosition");
  look.Find(transform(),
            {"manivelaAlavancaVerdeOn", "manivelaAlavancaVermelhaOn", "manivelaLuzVerde", "manivelaLuzVermelha"});
  SwitchControllerBase::OnStarted();
}

void AirportSwitchController::Setup() {
  // Has to precede the base Setup, so that the base finds the lever off whatever the level data
  // says.
  if (DeactivateOnFeedback) InitialState = SwitchStates::Deactivated;
  Mirror();
  SwitchControllerBase::Setup();
}

void AirportSwitchController::Mirror() {
  const float d = Invert ? -1.0f : 1.0f;
  MirrorSpriteScale(gameObject().GetComponent<engine::Sprite>(), d);
  if (engine::Transform* front = transform().Find("Frente"))
    MirrorSpriteScale(front->gameObject().GetComponent<engine::Sprite>(), d);
  MirrorPose(look.activatedLeaverTransform.get(), d);
  MirrorPose(look.deactivatedLeaverTransform.get(), d);
  if (engine::Transform* point = interactTransform.get()) {
    engine::Vector3 p = point->localPosition();
    // The interaction point lies on the side opposite to the lamp: an x of 2 becomes -2 when not
    // inverted and 2 when inverted.
    p.x = std::fabs(p.x) * -d;
    point->SetLocalPosition(p);
    engine::Vector3 s = point->localScale();
    s.x = std::fabs(s.x) * d;
    point->SetLocalScale(s);
  }
  if (engine::Sprite* lamp = look.lightSprite.get()) {
    engine::Vector3 p = lamp->transform().localPosition();
    p.x = std::fabs(p.x) * d;
    lamp->transform().SetLocalPosition(p);
  }
  MirrorSpriteScale(look.leaverSprite.get(), d);
}

void AirportSwitchController::Animate(SwitchStates state, bool instant) {
  KillAllTweens();
  const double springBack = instant ? 0.0 : kSpringBackSeconds;
  if (IsOn(state)) {
    // Without feedback both states start from the activated pose and spring back to rest, so a
    // crank looks the same either way and only Show differs. With feedback the spring-back is left
    // out and the lever stays down.
    look.SnapTo(true);
    look.Show(true);
    if (!DeactivateOnFeedback) LeverMotion::ToPose(*this, look, false, springBack);
    return;
  }
  if (DeactivateOnFeedback) {
    look.SnapTo(false);
  } else {
    look.SnapTo(true);
    LeverMotion::ToPose(*this, look, false, springBack);
  }
  look.Show(false);
}

engine::ValueMapPtr AirportSwitchController::CreateCommandPackage(SwitchStates state) {
  engine::ValueMapPtr package = SwitchControllerBase::CreateCommandPackage(state);
  for (const auto& parameter : CommandParameters) AddToPackage(package, parameter.Key, parameter.GetValue());
  if (DeactivateOnFeedback) {
    numActiveTargets = TargetsCount();
    // The callback holds a weak handle, so a report that arrives after the lever is gone does
    // nothing.
    engine::Ref<AirportSwitchController> self = engine::RefTo(*this);
    AddToPackage(package, std::string(CommandPackageKeys::OnComplete),
                 engine::Value(engine::Callback::Make([self](const engine::Value& v) {
                   if (AirportSwitchController* s = self.get()) s->OnCompleteCallback(v);
                 })));
  }
  return package;
}

void AirportSwitchController::OnCompleteCallback(const engine::Value& /*value*/) {
  // The count before the decrement decides: with three targets the reports see 3, 2 and 1, and
  // only the third goes on. Setting the count to 0 afterwards keeps a surplus report from driving
  // it negative.
  const std::int32_t before = numActiveTargets--;
  if (before > 1) return;
  numActiveTargets = 0;
  if (IsSending()) {
    returnAfterFlip_ = true;
    return;
  }
  Return();
}

void AirportSwitchController::Return() {
  returnAfterFlip_ = false;
  // The return is silent and sends nothing.
  Animate(SwitchStates::Deactivated, false);
  ApplyState(SwitchStates::Deactivated);
}

void AirportSwitchController::FlipDone(SwitchStates /*state*/) {
  // Return clears the flag first, so a postponed return is carried out once.
  if (returnAfterFlip_) Return();
}

void AirportSwitchController::SaveState() {
  SwitchControllerBase::SaveState();
  if (!DeactivateOnFeedback) return;
  // Down means waiting for the receivers' reports, and a restore puts the
  // receivers back without any report to come: the lever is saved at rest
  // (both slots, so that the restore announces it as loaded), ready to be
  // cranked again.
  cpCurrentState = SwitchStates::Deactivated;
  _cpState = static_cast<std::int32_t>(SwitchStates::Deactivated);
}

void AirportSwitchController::LoadState() {
  // A restore drops the pending count and any postponed return before the base puts the saved
  // state back.
  numActiveTargets = 0;
  returnAfterFlip_ = false;
  SwitchControllerBase::LoadState();
}

bool AirportSwitchController::Interact(const engine::Value& param) {
  if (DeactivateOnFeedback && IsOn(currentState)) return false;
  return SwitchControllerBase::Interact(param);
}

engine::Ref<engine::Transform> AirportSwitchController::GetInteractionTransform(engine::Vector3 /*characterPosition*/) {
  return interactTransform;
}

float AirportSwitchController::GetInteractionDirection(engine::Vector3 /*characterPosition*/) {
  return SwitchParts::Facing(transform(), interactTransform.get());
}
