#pragma once
// A walk along a fixed direction (axis input). It has no arrival: Stop
// ends it; like the walk to a point it gives up when it stops gaining
// ground.

#include <memory>

#include "characters/states/character_walk_base.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

// How an axis walk behaves and ends; a caller names only what differs from
// the plain one (interruptable, standing again when stopped or given up).
struct DirectionWalkOptions {
  // Entered when the walk is stopped, and on a give-up unless
  // resetOnGiveup.
  std::shared_ptr<ICharacterState> nextState = nullptr;
  bool isInterruptable = true;
  bool resetOnGiveup = false;
};

class CharacterWalkingDirection : public CharacterWalkBase {
 public:
  CharacterWalkingDirection(Character& character, float direction, DirectionWalkOptions options);

  float Direction() const { return direction; }
  void SetDirection(float d) { direction = d; }

  void Update() override;
  void Begin() override;
  void Stop();

 private:
  float direction;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
