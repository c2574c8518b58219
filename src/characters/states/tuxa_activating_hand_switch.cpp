#include "characters/states/tuxa_activating_hand_switch.hpp"

#include "engine/core/math.hpp"

#include <cmath>

#include "characters/character.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/interaction_reach.hpp"
#include "characters/states/operating_state_support.hpp"
#include "engine/core/component.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

TuxaActivatingHandSwitch::TuxaActivatingHandSwitch(Character& character_, Assets::Scripts::Core::IInteract& interact_)
    : character(character_), interact(engine::RefTo(interact_)) {
  engine::Vector3 here = character.Position();
  interactionTransform = interact_.GetInteractionTransform(here);
  auto* t = interactionTransform.get();
  x = t ? t->position().x : here.x;
  direction = interact_.GetInteractionDirection(here);
}

void TuxaActivatingHandSwitch::Begin() {
  auto* target = interact.get();
  auto* t = interactionTransform.get();
  if (!target || !t || !WithinInteractionReach(character.Position() + character.Offset(), t->position(), kVerticalReach)) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  if (!target->Interact(engine::Value())) {
    isInterruptable = true;
    // The switch's own place, not its interaction point.
    auto* component = dynamic_cast<engine::Component*>(target);
    engine::Vector3 place = component ? component->transform().position() : t->position();
    character.SetState(std::make_shared<CharacterWalking>(character, place, nullptr, true, false, false));
    return;
  }
  if (!std::isnan(direction)) character.SetDirection(engine::mathf::Sign(direction));
  character.PlayAnimation("UsaManivela", ResetWhenClipEnds(weak_from_this(), character,
                                                         [](TuxaActivatingHandSwitch& done) { done.isInterruptable = true; }));
}

void TuxaActivatingHandSwitch::Update() { HoldAtX(character, x); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
