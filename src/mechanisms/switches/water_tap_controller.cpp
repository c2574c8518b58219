/*
 * Runs a tap that is turned by a handle: the base class's switch state picks the handle's facing,
 * the point a character operates it from and whether the tap shakes. OnStarted finds the parts,
 * Animate sets the pose and restarts the shake, and OnFrame moves the base while it lasts.
 */
#include "mechanisms/switches/water_tap_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite_animator.hpp"
#include "mechanisms/switches/switch_parts.hpp"
#include "mechanisms/switches/valve_shake.hpp"

void WaterTapController::OnStarted() {
  activateTransform = SwitchParts::Child(transform(), "ActivatePosition");
  deactivateTransform = SwitchParts::Child(transform(), "DeactivatePosition");
  leaverBase = SwitchParts::Child(transform(), "Base");
  leaver = SwitchParts::Child(transform(), "Base/RegistroSprite");
  engine::SpriteAnimator* animator = leaver ? leaver->gameObject().GetComponent<engine::SpriteAnimator>() : nullptr;
  leaverAnimator = animator ? engine::RefTo(*animator) : engine::Ref<engine::SpriteAnimator>();
  // The flag keeps a repeated start from adding a second handler and tells OnDestroyed whether
  // clipToken_ is valid.
  if (animator && !subscribed_) {
    // The end of the turn needs nothing done.
    clipToken_ = animator->AnimationCompleted.Subscribe(
        [](engine::SpriteAnimator&, const engine::SpriteAnimationClip&) {});
    subscribed_ = true;
  }
  // Runs last, so the parts are already found should the base call Animate.
  SwitchControllerBase::OnStarted();
}

void WaterTapController::OnDestroyed() {
  if (subscribed_) {
    if (engine::SpriteAnimator* animator = leaverAnimator.get()) animator->AnimationCompleted.Unsubscribe(clipToken_);
    subscribed_ = false;
  }
  SwitchControllerBase::OnDestroyed();
}

void WaterTapController::Animate(SwitchStates state, bool instant) {
  const bool on = IsOn(state);
  isShaking = on;
  shakeDirection = 1;
  destination = 1;
  // A negative x scale mirrors the handle for the closed position.
  if (engine::Transform* handle = leaver.get()) handle->SetLocalScale({on ? 1.0f : -1.0f, 1, 1});
  if (!instant)
    if (engine::SpriteAnimator* animator = leaverAnimator.get()) animator->Play(kTurnClip);
}

void WaterTapController::OnFrame() {
  // Turning Shake off freezes the base where it is; nothing here moves it back.
  if (!isShaking || !Shake) return;
  if (engine::Transform* base = leaverBase.get())
    ValveShake::Step(*base, static_cast<float>(engine::Time::deltaTime()), shakeDirection, destination);
}

engine::Ref<engine::Transform> WaterTapController::GetInteractionTransform(engine::Vector3 /*characterPosition*/) {
  // An open tap can only be closed next, hence the deactivate point.
  return IsOn(currentState) ? deactivateTransform : activateTransform;
}

float WaterTapController::GetInteractionDirection(engine::Vector3 characterPosition) {
  return SwitchParts::Facing(transform(), GetInteractionTransform(characterPosition).get());
}
