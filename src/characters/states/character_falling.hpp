#pragma once
// Airborne after walking off an edge: the character drifts on in its
// facing, slowing down frame by frame, while gravity takes it down; the
// state pops back to the walk below it when it lands.
//
// Landing is ground contact ("Ground" or "MovingPlatform"). A character
// that comes to rest on some other solid (a crate, a mechanism) also counts
// as landed once it has stopped going down for kStallSeconds, so that the
// fall, which takes no requests, cannot hold the character for good.

#include "characters/states/i_character_state.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterFalling : public ICharacterState {
 public:
  static constexpr float kStallSeconds = 0.1f;

  CharacterFalling(Character& character, float startingSpeed);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override;

  float Speed() const { return speed; }
  bool HasAnimationStarted() const { return hasAnimationStarted; }

 private:
  void Land();

  Character& character;
  float x = 0;
  float startAnimationTimer = 0;
  float startAnimationThreshold = 0.2f;
  bool hasAnimationStarted = false;
  float speed;
  bool useGravity = true;
  bool isInterruptable = false;
  float lowestY = 0;
  float stalledTime = 0;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
