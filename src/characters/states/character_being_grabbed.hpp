#pragma once
// A character held by the claw: it stands pinned (re-pinned whenever the
// claw's arm becomes its parent) and takes no request. Only a reset ends
// it: the claw resets the character when it lets go.

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingGrabbed : public ICharacterState {
 public:
  explicit CharacterBeingGrabbed(Character& character) : stand(character, true) {}

  bool IsInterruptable() const override { return false; }
  void Update() override { stand.Update(); }
  void Begin() override { stand.Begin(); }
  void End() override { stand.End(); }

 private:
  // Standing still is all a held character does; the claw moves it.
  CharacterStandingStill stand;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
