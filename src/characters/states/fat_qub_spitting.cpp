/*
 * Plays the spit clip and, when it completes, requests CharacterDoneGrouping in place of this
 * state.
 */
#include "characters/states/fat_qub_spitting.hpp"

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

void FatQubSpitting::Begin() {
  std::weak_ptr<FatQubSpitting> self = weak_from_this();
  character.PlayAnimation("Vomita", [self](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    // The handler holds the state weakly: one already destroyed, or no longer on top, is left
    // alone.
    auto state = self.lock();
    if (!state || state->character.PeekState() != state) return;
    state->isInterruptable = true;
    state->character.SetState(std::make_shared<CharacterDoneGrouping>(state->character));
  });
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
