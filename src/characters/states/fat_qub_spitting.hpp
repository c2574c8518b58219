#pragma once
// FatQub spitting out what it holds: the spit clip, then the common finish
// of a pair action. Where the spat character lands is the characters
// controller's work.

#include <memory>

#include "characters/states/i_character_state.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class FatQubSpitting : public ICharacterState, public std::enable_shared_from_this<FatQubSpitting> {
 public:
  explicit FatQubSpitting(Character& character) : character(character) {}

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override {}
  void Begin() override;
  void End() override {}

 private:
  Character& character;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
