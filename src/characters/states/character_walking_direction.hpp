#pragma once
// A walk along a fixed direction (axis input). It has no arrival: Stop
// ends it; like the walk to a point it gives up when it stops gaining
// ground.

#include <memory>

#include "characters/states/character_walk_base.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterWalkingDirection : public CharacterWalkBase {
 public:
  CharacterWalkingDirection(Character& character, float direction, std::shared_ptr<ICharacterState> nextState,
                            bool isInterruptable, bool resetOnGiveup);

  float Direction() const { return direction; }
  void SetDirection(float d) { direction = d; }

  void Update() override;
  void Begin() override;
  void Stop();

 private:
  float direction;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
