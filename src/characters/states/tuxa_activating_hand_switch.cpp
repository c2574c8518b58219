/*
 * Tries the switch once in Begin and branches on its answer: a yes leads to the clip-driven ending
 * of OperatingState, a no requests a walk instead.
 */
#include "characters/states/tuxa_activating_hand_switch.hpp"

#include "characters/character.hpp"
#include "characters/states/character_walking.hpp"
#include "engine/core/component.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

TuxaActivatingHandSwitch::TuxaActivatingHandSwitch(Character& character_, Assets::Scripts::Core::IInteract& interact_)
    : OperatingState(character_, interact_, kVerticalReach, ReachFrom::FeetAnchor) {}

void TuxaActivatingHandSwitch::Begin() {
  if (!WithinReach()) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  auto* target = interact.get();
  if (!target->Interact(engine::Value())) {
    isInterruptable = true;
    // The switch's own place, not its interaction point.
    auto* component = dynamic_cast<engine::Component*>(target);
    // Only an object that is also a Component can give its own place; otherwise the interaction
    // point serves, which WithinReach has shown to exist.
    engine::Vector3 place = component ? component->transform().position() : interactionTransform->position();
    character.SetState(std::make_shared<CharacterWalking>(character, place, WalkOptions{}));
    return;
  }
  FaceTheObject();
  character.PlayAnimation("UsaManivela", EndWhenClipEnds());
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
