#include "characters/states/qub_swallowing_crate.hpp"

#include "engine/core/math.hpp"

#include <cmath>

#include "characters/character.hpp"
#include "characters/states/interaction_reach.hpp"
#include "characters/states/operating_state_support.hpp"
#include "engine/audio/audio_player.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

QubSwallowingCrate::QubSwallowingCrate(Character& character_, Assets::Scripts::Core::IInteract& interact_)
    : character(character_), interact(engine::RefTo(interact_)) {
  engine::Vector3 here = character.Position();
  interactionTransform = interact_.GetInteractionTransform(here);
  auto* t = interactionTransform.get();
  x = t ? t->position().x : here.x;
  direction = interact_.GetInteractionDirection(here);
}

void QubSwallowingCrate::Begin() {
  auto* target = interact.get();
  auto* t = interactionTransform.get();
  // The crate's reach is measured from the body, not from the feet anchor.
  if (!target || !t || !WithinInteractionReach(character.Position(), t->position(), kVerticalReach)) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  target->Interact(engine::Value(character.Position()));
  if (!std::isnan(direction)) character.SetDirection(engine::mathf::Sign(direction));
  engine::AudioPlayer::Get().Play("Swallow", character.Position(), character.transform());
  character.PlayAnimation("EngoleCaixa", ResetWhenClipEnds(weak_from_this(), character,
                                                         [](QubSwallowingCrate& done) { done.isInterruptable = true; }));
}

void QubSwallowingCrate::Update() { HoldAtX(character, x); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
