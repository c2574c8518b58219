#pragma once
// The partner's part while Qub swallows it: its buttons are off and it
// finishes as soon as the swallower has. The clip, the depth and the slide
// into Qub's mouth are the swallower's work.

#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingSwallowed : public ICharacterState {
 public:
  CharacterBeingSwallowed(Character& owner, Character& swallower);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override {}

 private:
  Character& ownerChar;
  engine::Ref<Character> swallowingChar;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
