/*
 * Carries a character along an arc onto a platform, with the partner playing its own clip. Begin
 * checks the pair and fixes the start, landing point and peak; Update moves x first and derives
 * the height from it. Land ends the jump, either at the landing point or when progress stalls.
 */
#include "characters/states/druv_on_gimme_a_hand.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/character_jumping.hpp"
#include "characters/states/pair_action_checks.hpp"
#include "characters/tuxa.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/time.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
constexpr float kMinProgress = 0.01f;
// The tolerance is relative: around x 500 it is 0.0005, and it shrinks towards nothing near zero.
bool Reached(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

DruvOnGimmeAHand::DruvOnGimmeAHand(Character& character_, Character& target_, engine::Vector3 groupPos)
    : character(character_), target(engine::RefTo(target_)), groupPosition(groupPos) {}

void DruvOnGimmeAHand::Begin() {
  Character* partner = target.get();
  // A failed check leaves before the arc is set up, so jumping stays false and Update does
  // nothing.
  if (!partner || !WaitingOnTopOrSecond(*partner) || !AtGroupPosition(character, groupPosition)) {
    isInterruptable = true;
    character.ResetState();
    return;
  }
  // The facing is set before landX is computed, because it decides which way the jump goes. A
  // partner of another type leaves it unchanged.
  if (auto* tuxa = dynamic_cast<Tuxa*>(partner)) character.SetDirection(engine::mathf::Sign(tuxa->GimmmeAHandDirection));
  character.PlayAnimation("PulaPezinho");
  partner->PlayAnimation("Pezinho");
  engine::AudioPlayer::Get().Play("Pezinho", character.Position(), character.transform());

  startX = character.X();
  landX = startX + character.Direction() * jumpDistance;
  baseY = character.Y();
  // The arc's peak, so that it passes platHeight at jumpFactor of the way.
  jumpHeight = platHeight / static_cast<float>(CharacterJumping::ArcRatio(jumpFactor));
  jumping = true;
  furthest = startX;
  stuckFrames = 0;
}

void DruvOnGimmeAHand::Update() {
  if (!jumping) return;
  float before = character.X();
  float remaining = std::fabs(landX - before);
  // Capped at the distance left, so a long frame cannot carry him past landX: with 3 left, a step
  // of 5 becomes 3.
  float step = std::min(character.Speed * static_cast<float>(engine::Time::deltaTime()), remaining);
  if (step > 0) character.Translate(engine::Vector3(engine::mathf::Sign(landX - before) * step, 0, 0));

  // Taken from the x reached, not from time, so a character held back does not go on rising.
  // Halfway across gives half of jumpFactor, and the full distance gives jumpFactor, where the
  // height is baseY + platHeight.
  float a = std::fabs(character.X() - startX) / jumpDistance * jumpFactor;
  double ratio = CharacterJumping::ArcRatio(a);
  // A ratio that is not finite would spoil the position, so the height falls back to baseY.
  if (!std::isfinite(ratio)) ratio = 0;
  float y = baseY + static_cast<float>(ratio) * jumpHeight;
  character.Translate(engine::Vector3(0, y - character.Y(), 0));

  if (Reached(character.X(), landX)) {
    Land();
    return;
  }
  // Held back: no ground gained beyond the furthest point (a wall can
  // also nudge him back and forth by fractions of a unit).
  float dir = engine::mathf::Sign(landX - startX);
  float gained = (character.X() - furthest) * dir;
  // Gains of 0.01 or less count as none, and furthest stays put, so slow gains add up until they
  // pass the limit. Two such frames in a row end the jump where he is.
  if (gained > kMinProgress) {
    furthest = character.X();
    stuckFrames = 0;
  } else if (++stuckFrames >= 2) {
    Land();
  }
}

void DruvOnGimmeAHand::Land() {
  // Cleared first, so a later Update cannot move him or land him again.
  jumping = false;
  character.PlayAnimation("Parado");
  isInterruptable = true;
  character.SetState(std::make_shared<CharacterDoneGrouping>(character));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
