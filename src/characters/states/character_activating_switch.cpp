/*
 * Holds a switch down while the character climbs to its seat and sits there. Begin checks the
 * reach, asks the switch, and only then takes gravity, the falling check and vertical movement
 * away from the character. Update moves it by hand to the seat, and End gives everything back and
 * releases the switch unless the state was aborted.
 */
#include "characters/states/character_activating_switch.hpp"

#include "characters/character.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterActivatingSwitch::CharacterActivatingSwitch(Character& character_, Assets::Scripts::Core::IInteract& interact_)
    : OperatingState(character_, interact_, kVerticalReach, ReachFrom::FeetAnchor) {}

void CharacterActivatingSwitch::Abort() {
  // Both flags are set before the reset, because the reset ends this state and End reads
  // wasAborted to leave the switch alone.
  wasAborted = true;
  isInterruptable = true;
  character.ResetState();
}

void CharacterActivatingSwitch::Begin() {
  if (!WithinReach()) {
    Abort();
    return;
  }
  if (!interact->Interact(engine::Value(true))) {
    Abort();
    return;
  }
  isClimbing = true;
  character.SetUseGravity(false);
  character.CheckFallingState = false;
  if (auto* body = character.Body()) {
    auto constraints = body->constraints();
    // Remembers whether the lock is this state's own: a body already frozen in Y keeps its lock
    // after End.
    lockedVertical = !engine::HasAll(constraints, engine::RigidbodyConstraints::FreezePositionY);
    body->SetConstraints(constraints | engine::RigidbodyConstraints::FreezePositionY);
  }
  FaceTheObject();
  engine::Vector3 p = character.Position();
  // The depth follows the weight's integer value: a value of 2 gives 2 + 80 = 82.
  p.z = static_cast<float>(static_cast<int>(character.Weight())) + kSeatDepth;
  character.SetPosition(p);
}

void CharacterActivatingSwitch::Update() {
  engine::Vector3 p = character.Position();
  if (auto* t = interactionTransform.get(); t && isClimbing) {
    // The seat is the switch's height less the character's offset. With a seat at 100 and a start
    // at 95, the frames give 98, then 101, and the third finds it above the seat and snaps it to
    // 100.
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
  // An empty reference means the switch has gone, so there is nothing to release.
  if (!wasAborted)
    if (auto* target = interact.get()) target->Interact(engine::Value(false));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
