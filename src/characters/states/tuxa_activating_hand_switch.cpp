#include "characters/states/tuxa_activating_hand_switch.hpp"

#include "engine/core/math.hpp"

#include <cmath>

#include "characters/character.hpp"
#include "characters/states/character_walking.hpp"
#include "characters/states/interaction_reach.hpp"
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
  std::weak_ptr<TuxaActivatingHandSwitch> self = weak_from_this();
  engine::Ref<Character> owner = engine::RefTo(character);
  character.PlayAnimation("UsaManivela", [self, owner](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    // Only while this crank is still what she does: the clip's handler
    // outlives a state that something else replaced.
    auto state = self.lock();
    auto* c = owner.get();
    if (!state || !c || c->PeekState() != state) return;
    state->isInterruptable = true;
    c->ResetState();
  });
}

void TuxaActivatingHandSwitch::Update() {
  engine::Vector3 p = character.Position();
  if (p.x == x) return;
  p.x = x;
  character.SetPosition(p);
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
