#pragma once
// The common finish of every pair action, on both partners (or on a group
// that split): the character stands without a clip while the characters
// controller swaps the objects, and returns to plain standing after six
// updates whether or not the swap came.

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterDoneGrouping : public ICharacterState {
 public:
  static constexpr int kUpdatesBeforeReset = 6;

  explicit CharacterDoneGrouping(Character& character);

  bool IsInterruptable() const override { return true; }
  void Update() override;
  void Begin() override;
  void End() override;

  int Count() const { return count; }

 private:
  Character& character;
  CharacterStandingStill standing;
  int count = 0;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
