#pragma once
// The turn clip, pushed over a walk that changed the facing; it pops itself
// when the clip completes (at once when the character has no such clip).

#include "characters/states/i_character_state.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterTurning : public ICharacterState {
 public:
  explicit CharacterTurning(Character& character) : character(character) {}

  bool IsInterruptable() const override { return true; }
  void Update() override {}
  void Begin() override;
  void End() override {}

 private:
  Character& character;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
