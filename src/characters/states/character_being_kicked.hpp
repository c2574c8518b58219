#pragma once
// FatQub's part while Druv kicks it: it stands (playing "Parado", pinned)
// with its buttons off and finishes as soon as the kicker has.

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingKicked : public ICharacterState {
 public:
  CharacterBeingKicked(Character& owner, Character& kicker);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override;

 private:
  Character& ownerChar;
  engine::Ref<Character> swallowingChar;  // the kicker
  CharacterStandingStill state;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
