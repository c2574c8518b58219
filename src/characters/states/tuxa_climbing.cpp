/*
 * Moves the character along the ladder by its own steps while physics is locked vertically. Begin
 * picks the direction from the end her feet are near, Update steps until the heights match, and
 * HandOver passes control on. Begin can run again on the same object, so it clears the climbing
 * flag first.
 */
#include "characters/states/tuxa_climbing.hpp"

#include <algorithm>
#include <cmath>

#include "characters/character.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
// Equal within one millionth of the larger magnitude (a hair more near 0,
// where a relative test alone would never hold).
bool SameHeight(float a, float b) {
  // At height 1000 the tolerance is 0.001; below magnitude 10 the fixed 0.00001 takes over.
  return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}
}  // namespace

TuxaClimbing::TuxaClimbing(Character& character_, engine::Vector3 bot_, engine::Vector3 top_,
                           std::shared_ptr<ICharacterState> nextState_, bool waitForAlignment)
    : top(top_), bot(bot_), character(character_), isWaiting(waitForAlignment), nextState(std::move(nextState_)) {
  float z = character.Z();
  top.z = z;
  bot.z = z;
  dest = top;
  climbDirection = engine::Vector3::up();
  // Read here rather than in Begin, so a repeated Begin cannot take the climb's own lock for the
  // default.
  if (auto* body = character.Body()) defaultConstraints = body->constraints();
}

void TuxaClimbing::HandOver() {
  isInterruptable = true;
  if (nextState)
    character.SetState(nextState);
  else
    character.PopState();
}

// Clears the vertical freeze even if the defaults had it. Arrival and End may both call this; the
// second call sets the same value.
void TuxaClimbing::Unlock() {
  if (auto* body = character.Body())
    body->SetConstraints(defaultConstraints & ~engine::RigidbodyConstraints::FreezePositionY);
}

void TuxaClimbing::Begin() {
  climbing = false;
  if (std::fabs(character.X() - bot.x) > kFootReach) {
    isInterruptable = true;
    if (isWaiting) return;
    HandOver();
    return;
  }
  float b = character.Y() + character.Offset().y;
  // The bottom is tested first: with ends at 0 and 30 and her feet at 15, both are in reach and
  // she climbs up.
  if (std::fabs(b - bot.y) <= kFootReach) {
    climbDirection = engine::Vector3::up();
    dest = top;
  } else if (std::fabs(b - top.y) <= kFootReach) {
    climbDirection = engine::Vector3::down();
    dest = bot;
  } else {
    isInterruptable = true;
    HandOver();
    return;
  }
  climbing = true;
  isInterruptable = false;
  character.PlayAnimation("Escada");
  if (auto* body = character.Body())
    body->SetConstraints(defaultConstraints | engine::RigidbodyConstraints::FreezePositionY);
}

void TuxaClimbing::Update() {
  if (!climbing) return;
  float anchor = character.Y() + character.Offset().y;
  float remaining = std::fabs(dest.y - anchor);
  // The cap prevents overshoot: speed 200 over 0.05 would be 10, but with 4 left she moves 4.
  float step = std::min(character.Speed * static_cast<float>(engine::Time::deltaTime()), remaining);
  if (step > 0) character.Translate(climbDirection * step);
  anchor = character.Y() + character.Offset().y;
  if (SameHeight(anchor, dest.y)) {
    climbing = false;
    // Unlocked before the handover, so the next state does not begin with her height frozen.
    Unlock();
    HandOver();
  }
}

void TuxaClimbing::End() { Unlock(); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
