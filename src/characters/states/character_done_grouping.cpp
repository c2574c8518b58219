#include "characters/states/character_done_grouping.hpp"

#include "characters/character.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterDoneGrouping::CharacterDoneGrouping(Character& character_)
    : character(character_), standing(character_, false) {}

void CharacterDoneGrouping::Begin() { standing.Begin(); }

void CharacterDoneGrouping::Update() {
  if (++count >= kUpdatesBeforeReset) {
    // The reset ends this state; its standing has nothing left to pin.
    character.ResetState();
    return;
  }
  standing.Update();
}

void CharacterDoneGrouping::End() {
  character.SetEnableSkills(true);
  standing.End();
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
