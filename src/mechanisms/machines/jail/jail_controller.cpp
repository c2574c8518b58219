/*
 * Pins a target object to a fixed point while the cage is closed and frees it when the cage opens.
 * OnStarted locks the target, finds the holding point and the sprite ids, and then applies
 * StartingState; OnFrame rewrites the target's position until GoTo opens the cage. Opening empties
 * Target, so closing the cage again catches nobody. LoadState can bring the prisoner back, from
 * the reference that SaveState kept.
 */
#include "mechanisms/machines/jail/jail_controller.hpp"

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/mechanism_package.hpp"
#include "mechanisms/machines/doors/motion_feedback.hpp"

void JailController::OnStarted() {
  if (engine::GameObject* prisoner = Target.get()) {
    // Read before OnFrame first moves the prisoner, because its z is the depth used later by Lock,
    // and by Release for anything that is not a character.
    targetInitialPosition = prisoner->transform().position();
    if (auto* body = prisoner->GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
    if (auto* character = prisoner->GetComponent<Character>()) character->SetIsLocked(true);
  }
  if (engine::Transform* lock = transform().Find(kLockPositionName)) {
    lockPosition = lock->position();
  } else {
    engine::log::Error("JailController '{}': no child \"{}\"; the prisoner is held where the cage stands",
                       gameObject().Path(), kLockPositionName);
    lockPosition = transform().position();
  }
  sprite = engine::RefTo(GetComponent<engine::Sprite>());
  if (engine::Sprite* s = sprite.get()) {
    jailClosedSpriteId = s->GetSpriteIdByName(kClosedSprite);
    jailOpenedSpriteId = s->GetSpriteIdByName(kOpenedSprite);
  }
  // Comes last because GoTo uses what was set above. A cage that starts open has its prisoner
  // locked first and released here at once.
  GoTo(StartingState);
}

void JailController::OnFrame() {
  if (currentState != JailState::Closed) return;
  if (engine::GameObject* prisoner = Target.get()) prisoner->transform().SetPosition(lockPosition);
}

void JailController::Execute(const engine::ValueMapPtr& state) {
  GoToNext();
  MotionFeedback::AnswerNow(MechanismPackage::OnComplete(state));
}

void JailController::GoToNext() {
  GoTo(currentState == JailState::Closed ? JailState::Opened : JailState::Closed);
}

void JailController::GoTo(JailState state) {
  ShowCage(state);
  if (state == JailState::Opened) {
    if (engine::GameObject* prisoner = Target.get()) Release(*prisoner);
    // Emptied after the release, so opening an open cage again releases nobody a second time.
    Target = {};
  }
  // An empty cage records its moves too: its State is always what it shows.
  currentState = state;
  SetState(static_cast<std::int32_t>(state));
}

void JailController::ShowCage(JailState state) {
  engine::Sprite* s = sprite.get();
  if (!s) return;
  const bool closed = state == JailState::Closed;
  const int id = closed ? jailClosedSpriteId : jailOpenedSpriteId;
  // A negative id, which is also the fields' starting value, falls back to choosing the sprite by
  // name.
  if (id >= 0) s->SetSprite(id);
  else s->SetSprite(std::string_view(closed ? kClosedSprite : kOpenedSprite));
}

void JailController::Release(engine::GameObject& prisoner) {
  engine::Transform& t = prisoner.transform();
  const engine::Vector3 here = t.position();
  auto* character = prisoner.GetComponent<Character>();
  // A character goes back to its own depth (weight + 70); anything else to
  // the depth it had before it was locked up.
  t.SetPosition({here.x, here.y, character ? character->RestingDepth() : targetInitialPosition.z});
  if (auto* body = prisoner.GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
  if (character) {
    character->SetIsLocked(false);
    character->HandleJailRelease();
  }
}

// Holds a restored prisoner again. Its speeds are cleared because it may have been moving freely
// when the restore came, and switching gravity off would not stop it. The next OnFrame moves it to
// the z of lockPosition as well.
void JailController::Lock(engine::GameObject& prisoner) {
  prisoner.transform().SetPosition({lockPosition.x, lockPosition.y, targetInitialPosition.z});
  if (auto* body = prisoner.GetComponent<engine::Rigidbody>()) {
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  if (auto* character = prisoner.GetComponent<Character>()) {
    character->SetIsLocked(true);
    character->SetIsActive(true);
    character->ResetState();
  }
}

void JailController::SaveState() {
  TrackableBehaviour::SaveState();
  cpState = currentState;
  cpTargetPosition = targetInitialPosition;
  // After a release this reference is empty, so a checkpoint taken then leaves the prisoner free
  // when restored.
  cpTarget = Target;
}

void JailController::LoadState() {
  TrackableBehaviour::LoadState();
  // The fields are set directly, as GoTo would call SetState again after the base class has loaded
  // its state.
  currentState = cpState;
  targetInitialPosition = cpTargetPosition;
  Target = cpTarget;
  // The restored state shows, with or without a prisoner.
  ShowCage(currentState);
  if (engine::GameObject* prisoner = Target.get(); prisoner && currentState == JailState::Closed) Lock(*prisoner);
}
