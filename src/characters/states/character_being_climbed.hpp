#pragma once
// The pillar's part in a climb: its buttons are off while the climber goes
// up, and it finishes as soon as the climber has.

#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingClimbed : public ICharacterState {
 public:
  CharacterBeingClimbed(Character& owner, Character& climber);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override {}

 private:
  Character& ownerChar;
  engine::Ref<Character> climbingChar;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
