#pragma once
// The permanent default of every character's stack: it holds the character
// at a whole-number local x against physics pushes, but lets a moving
// surface (a conveyor's force, a platform it is parented to) carry it.

#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterStandingStill : public ICharacterState {
 public:
  CharacterStandingStill(Character& character, bool playAnimation);

  bool IsInterruptable() const override { return true; }
  void Update() override;
  void Begin() override;
  void End() override {}

  float PinnedX() const { return x; }
  bool IsPinning() const { return isEnabled; }

 private:
  Character& character;
  engine::Ref<engine::Transform> parent;
  bool playAnimation;
  float x = 0;
  bool isEnabled = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
