/*
 * Drives the sideways drift of a fall while physics handles the height. Update overwrites x from
 * its own running value, so a sideways push on the body does not last, then looks for ground
 * contact or a stall and pops the state through Land.
 */
#include "characters/states/character_falling.hpp"

#include "characters/character.hpp"
#include "engine/core/time.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterFalling::CharacterFalling(Character& character_, float startingSpeed)
    : character(character_), speed(startingSpeed) {}

void CharacterFalling::Begin() {
  x = character.X();
  useGravity = character.UseGravity();
  character.SetUseGravity(true);
  lowestY = character.Y();
  stalledTime = 0;
}

void CharacterFalling::Update() {
  // Per frame, whatever the frame time.
  x += character.Direction() * speed;
  // The drift is bounded: a starting speed of 2 moves 2, 1.9, 1.805 and so on, never more than 40
  // units in all.
  speed *= 0.95f;
  engine::Vector3 p = character.Position();
  p.x = x;
  character.SetPosition(p);

  float dt = static_cast<float>(engine::Time::deltaTime());
  if (!hasAnimationStarted) {
    startAnimationTimer += dt;
    // A drop that lands within the threshold never shows the falling clip.
    if (startAnimationTimer > startAnimationThreshold) {
      character.PlayAnimation("Cai");
      hasAnimationStarted = true;
    }
  }
  if (character.IsHittingGround) {
    Land();
    return;
  }
  // Resting contacts jitter by far less than a falling body moves.
  if (p.y < lowestY - 0.05f) {
    // The mark moves only on a real drop, so slow sinking adds up: from 100, a height of 99.97
    // counts as stalled, but 99.94 counts as falling.
    lowestY = p.y;
    stalledTime = 0;
  } else {
    stalledTime += dt;
    if (stalledTime > kStallSeconds) Land();
  }
}

void CharacterFalling::Land() {
  isInterruptable = true;
  character.PopState();
}

void CharacterFalling::End() { character.SetUseGravity(useGravity); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
