/*
 * Begin tests reach, notifies the crate and starts the clip; holding Qub in place and ending the
 * state are left to OperatingState.
 */
#include "characters/states/qub_swallowing_crate.hpp"

#include "characters/character.hpp"
#include "engine/audio/audio_player.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

QubSwallowingCrate::QubSwallowingCrate(Character& character_, Assets::Scripts::Core::IInteract& interact_)
    : OperatingState(character_, interact_, kVerticalReach, ReachFrom::Body) {}

void QubSwallowingCrate::Begin() {
  if (!WithinReach()) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  // The result is ignored, so the turn, sound and clip follow even when the crate refuses.
  interact->Interact(engine::Value(character.Position()));
  FaceTheObject();
  engine::AudioPlayer::Get().Play("Swallow", character.Position(), character.transform());
  character.PlayAnimation("EngoleCaixa", EndWhenClipEnds());
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
