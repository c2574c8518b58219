#include "characters/states/character_activating_switch.hpp"

#include "engine/core/math.hpp"

#include <cmath>

#include "characters/character.hpp"
#include "characters/states/interaction_reach.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterActivatingSwitch::CharacterActivatingSwitch(Character& character_, Assets::Scripts::Core::IInteract& interact_)
    : character(character_), interact(engine::RefTo(interact_)) {
  engine::Vector3 here = character.Position();
  interactionTransform = interact_.GetInteractionTransform(here);
  auto* t = interactionTransform.get();
  x = t ? t->position().x : here.x;
  direction = interact_.GetInteractionDirection(here);
}

void CharacterActivatingSwitch::Abort() {
  wasAborted = true;
  isInterruptable = true;
  character.ResetState();
}

void CharacterActivatingSwitch::Begin() {
  auto* target = interact.get();
  auto* t = interactionTransform.get();
  if (!target || !t || !WithinInteractionReach(character.Position() + character.Offset(), t->position(), kVerticalReach)) {
    Abort();
    return;
  }
  if (!target->Interact(engine::Value(true))) {
    Abort();
    return;
  }
  isClimbing = true;
  character.SetUseGravity(false);
  character.CheckFallingState = false;
  if (auto* body = character.Body()) {
    auto constraints = body->constraints();
    lockedVertical = !engine::HasAll(constraints, engine::RigidbodyConstraints::FreezePositionY);
    body->SetConstraints(constraints | engine::RigidbodyConstraints::FreezePositionY);
  }
  if (!std::isnan(direction)) character.SetDirection(engine::mathf::Sign(direction));
  engine::Vector3 p = character.Position();
  p.z = static_cast<float>(static_cast<int>(character.Weight())) + kSeatDepth;
  character.SetPosition(p);
}

void CharacterActivatingSwitch::Update() {
  engine::Vector3 p = character.Position();
  if (auto* t = interactionTransform.get(); t && isClimbing) {
    float seat = t->position().y - character.Offset().y;
    if (p.y != seat) {
      if (p.y > seat && !sit) {
        sit = true;
        character.PlayAnimation("Parado");
      } else if (!sit) {
        p.y += kClimbStep;
      }
    } else if (!sit) {
      // Already at the seat's height: it sits at once. Waiting to be above
      // it first would hold the character here for good.
      sit = true;
      character.PlayAnimation("Parado");
    }
    if (sit) {
      isInterruptable = true;
      p.y = seat;
    }
  } else if (isClimbing && !sit) {
    // The switch is gone: nothing to climb onto, let the character go.
    sit = true;
    isInterruptable = true;
  }
  p.x = x;
  if (p != character.Position()) character.SetPosition(p);
}

void CharacterActivatingSwitch::End() {
  character.SetUseGravity(true);
  character.CheckFallingState = true;
  if (auto* body = character.Body(); body && lockedVertical) {
    body->SetConstraints(body->constraints() & ~engine::RigidbodyConstraints::FreezePositionY);
    lockedVertical = false;
  }
  character.ApplyRestingDepth();
  if (!wasAborted)
    if (auto* target = interact.get()) target->Interact(engine::Value(false));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
