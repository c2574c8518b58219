#pragma once
// The partner's part in a pair action once its wait is over (being climbed
// on, swallowed, kicked; Tuxa's part in a leg-up): its buttons are off
// while the active partner acts, and it finishes (CharacterDoneGrouping)
// as soon as the partner's top state is exactly CharacterDoneGrouping. The
// clips and motions are the active side's work.

#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class PassivePairState : public ICharacterState {
 public:
  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override {}

  // The active partner (the climber, the swallower, the kicker, Druv).
  Character* Partner() const { return swallowingChar.get(); }

 protected:
  PassivePairState(Character& owner, Character& partner);

  Character& ownerChar;
  engine::Ref<Character> swallowingChar;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
