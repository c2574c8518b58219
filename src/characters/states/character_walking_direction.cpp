/*
 * Walks a character level along the sign of a fixed direction until Stop is called or the shared
 * base gives up for lack of progress.
 */
#include "characters/states/character_walking_direction.hpp"

#include "engine/core/math.hpp"

#include "characters/character.hpp"
#include "engine/core/log.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterWalkingDirection::CharacterWalkingDirection(Character& character_, float direction_,
                                                     DirectionWalkOptions options)
    : CharacterWalkBase(character_, std::move(options.nextState), options.isInterruptable, options.resetOnGiveup),
      direction(direction_) {}

void CharacterWalkingDirection::Begin() {
  // A turn popping off the walk begins it again, and the progress mark must survive that.
  if (started) return;
  Start(engine::mathf::Sign(direction));
}

void CharacterWalkingDirection::Update() {
  character.PlayAnimation("Anda");
  float dir = engine::mathf::Sign(direction);
  // The motion has no vertical part and the ground is not probed, unlike in the walk to a point.
  Step(dir, engine::Vector3(dir, 0, 0));
}

void CharacterWalkingDirection::Stop() {
  if (nextState) {
    // A busy walk would refuse the next state, so it is opened first.
    isInterruptable = true;
    character.SetState(nextState);
  } else {
    engine::log::Info("reset");
    character.ResetState();
  }
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
