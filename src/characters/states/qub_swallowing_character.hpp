#pragma once
// Qub's side of swallowing a partner (Tuxa, Druv or both grouped): at the
// partner, still waiting, he releases it into being swallowed, faces it,
// draws it behind him (depth (weight OR 8) + 70), plays the swallow and
// slides it 70 units into his mouth and 30 down. The clip's end finishes
// the pair action; the characters controller swaps in FatQub.

#include <memory>

#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class QubSwallowingCharacter : public ICharacterState, public std::enable_shared_from_this<QubSwallowingCharacter> {
 public:
  static constexpr float kSlideDelay = 0.15f;
  static constexpr float kSlideDuration = 0.15f;

  QubSwallowingCharacter(Character& character, Character& target, engine::Vector3 groupPosition);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override {}
  void Begin() override;
  void End() override {}

  engine::Vector3 GroupPosition() const { return groupPosition; }

 private:
  void Finish();

  Character& character;
  engine::Ref<Character> target;
  engine::Vector3 groupPosition;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
