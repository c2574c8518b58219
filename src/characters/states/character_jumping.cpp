/*
 * Moves the character through a jump by hand, one step of a small state machine per frame. Each
 * step advances x with MoveForward, then either passes to the next step on arrival or ends through
 * Finish when Blocked reports no progress. The height in flight is computed from the distance
 * covered and not from time, so the arc keeps its shape at any speed. The collider is off only
 * during the flight, and both Finish and End turn it back on.
 */
#include "characters/states/character_jumping.hpp"

#include "engine/core/math.hpp"

#include <cmath>

#include "characters/character.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tween/easing/custom_bounce.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
bool Reached(float a, float b) { return engine::mathf::Approximately(a, b); }
}  // namespace

const std::shared_ptr<Tweening::Easing::CustomBounceIn>& CharacterJumping::parabolicBounce() {
  static const auto curve = std::make_shared<Tweening::Easing::CustomBounceIn>(1, 1, 1, 1, 1, 1);
  return curve;
}

// Jump and land points with the same x make Update divide by zero; a ratio that is not finite
// becomes 0 here, so that it cannot spoil the character's position.
double CharacterJumping::ArcRatio(double a) {
  double ratio = parabolicBounce()->getRatio(a);
  return std::isfinite(ratio) ? ratio : 0.0;
}

CharacterJumping::CharacterJumping(Character& character_, engine::Vector3 jumpPoint_, engine::Vector3 landPoint_,
                                   std::string animation_, float jumpSpeed_, float jumpOffset_, float zOffset_,
                                   float jumpHeight_)
    : landPoint(landPoint_.x, landPoint_.y, character_.Z()),
      jumpPoint(jumpPoint_.x, jumpPoint_.y, character_.Z()),
      character(character_),
      animation(std::move(animation_)),
      zOffset(zOffset_),
      fixedZOffset(zOffset_ == 0),
      jumpOffset(jumpOffset_),
      jumpSpeed(std::isnan(jumpSpeed_) ? character_.Speed : jumpSpeed_),
      jumpHeight(jumpHeight_) {
  // The arc starts from the mean height: points at 100 and 140 give 120.
  baseY = (jumpPoint.y + landPoint.y) / 2;
  jumpDistance = std::fabs(jumpPoint.x - landPoint.x);
  // Uses the facing at construction, so the character must already face the way it will walk on:
  // landing at x 200 with direction 1 ends at 230.
  endPoint = landPoint + engine::Vector3(character.Direction() * WalkDistance, 0, 0);
  character.EnableCollider();
}

void CharacterJumping::Begin() {
  character.SetDirection(engine::mathf::Sign(jumpPoint.x - character.X()));
  engine::Vector3 p = character.Position();
  // The extra depth lasts through the walk and the first half of the arc.
  p.z = character.RestingDepth() + zOffset;
  character.SetPosition(p);
  character.PlayAnimation("Anda");
}

// The step is cut to what remains: speed 100 over 0.02 seconds is 2 units, but with 1.5 left it
// moves 1.5. Progress is read back from the real position, so a move that something held back
// counts as none.
bool CharacterJumping::MoveForward(engine::Vector3 target, float speed) {
  float before = character.X();
  float remaining = target.x - before;
  float move = std::fmin(speed * static_cast<float>(engine::Time::deltaTime()), std::fabs(remaining));
  character.Translate(engine::Vector3(engine::mathf::Sign(remaining) * move, 0, 0));
  return (character.X() - before) * engine::mathf::Sign(remaining) > 0;
}

bool CharacterJumping::Blocked(bool progressed) {
  // One frame without progress, such as one with zero frame time, is forgiven; any gain starts the
  // count again.
  stuckFrames = progressed ? 0 : stuckFrames + 1;
  return stuckFrames >= 2;
}

void CharacterJumping::Update() {
  switch (step) {
    case Step::WalkingToJumpPoint: {
      bool progressed = MoveForward(jumpPoint, character.Speed);
      if (Reached(character.X(), jumpPoint.x)) {
        character.SetDirection(engine::mathf::Sign(landPoint.x - jumpPoint.x));
        // A take-off above the mean lifts the whole arc, so the character does not drop as it
        // leaves: a mean of 120 and a character at 130 give 130.
        baseY = std::fmax(baseY, character.Y());
        step = Step::Jumping;
        stuckFrames = 0;
        character.DisableCollider();
        character.PlayAnimation(animation);
        engine::AudioPlayer::Get().Play("Jump", character.Position(), character.transform());
      } else if (Blocked(progressed)) {
        Finish();
      }
      break;
    }
    case Step::Jumping: {
      bool progressed = MoveForward(landPoint, jumpSpeed);
      // The share of the distance covered, shifted by the offset. With offset 0, 60 units out of
      // 200 give 0.3, a ratio of 4 x 0.3 x 0.7 = 0.84, and with a jump height of 50 the character
      // is 42 above baseY.
      float a = jumpOffset + std::fabs(character.X() - jumpPoint.x) / jumpDistance;
      // Past the top of the arc the depth goes back to the resting one, once; a zero offset counts
      // as done from the start.
      if (!fixedZOffset && a > 0.5f) {
        engine::Vector3 p = character.Position();
        p.z = character.RestingDepth();
        character.SetPosition(p);
        fixedZOffset = true;
      }
      float ratio = static_cast<float>(ArcRatio(a));
      // Translates by the difference to the wanted height, so errors do not build up from frame to
      // frame.
      character.Translate(engine::Vector3(0, baseY - character.Y() + ratio * jumpHeight, 0));
      // The arc is the state's: what gravity gathered meanwhile must not
      // hit the ground with the collider back on.
      if (auto* body = character.Body()) body->SetVelocity(engine::Vector3::zero());
      if (Reached(character.X(), landPoint.x)) {
        step = Step::WalkingFromLandPoint;
        stuckFrames = 0;
        character.EnableCollider();
        character.PlayAnimation("Anda");
      } else if (Blocked(progressed)) {
        Finish();
      }
      break;
    }
    case Step::WalkingFromLandPoint: {
      bool progressed = MoveForward(endPoint, character.Speed);
      // Being held back on this last walk is an ordinary end, as the jump itself is over.
      if (Reached(character.X(), endPoint.x) || Blocked(progressed)) Finish();
      break;
    }
  }
}

void CharacterJumping::Finish() {
  character.EnableCollider();
  // A jump held back before half-way still ends at the resting depth.
  character.ApplyRestingDepth();
  // Set before the pop, while this state is still the current one; callers touch no member after
  // Finish.
  isInterruptable = true;
  character.PopState();
}

// Covers an end that did not come through Finish, such as a reset in mid-air.
void CharacterJumping::End() { character.EnableCollider(); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
