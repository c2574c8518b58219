#include "characters/states/character_walk_base.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

#include "characters/character.hpp"
#include "characters/states/character_turning.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }
}  // namespace

CharacterWalkBase::CharacterWalkBase(Character& character_, std::shared_ptr<ICharacterState> nextState_,
                                     bool isInterruptable_, bool resetOnGiveup_)
    : character(character_),
      resetOnGiveup(resetOnGiveup_),
      nextState(std::move(nextState_)),
      isInterruptable(isInterruptable_) {}

void CharacterWalkBase::Reset() {
  started = false;
  Begin();
}

void CharacterWalkBase::Start(float facing) {
  started = true;
  stepped = false;
  bool changed = character.Direction() != facing;
  character.SetDirection(facing);
  // Refused while this walk is not interruptable; the sprite has turned
  // all the same.
  if (changed) character.PushState(std::make_shared<CharacterTurning>(character));
  maxPosition = character.X();
  lastForce = character.ForceApplied * FrameTime();
  character.SetUseGravity(true);
}

bool CharacterWalkBase::Step(float dir, engine::Vector3 motion) {
  float step = character.Speed * FrameTime();
  float force = character.ForceApplied * FrameTime();
  bool opposing = force != 0 && engine::mathf::Sign(force) != dir;
  if (opposing) {
    // A push that has just appeared against the walk ends it at once; one
    // that was already there carries the character backwards.
    if (lastForce == 0) {
      GiveUp();
      return false;
    }
    force = engine::mathf::Sign(force) * std::max(std::fabs(force), 1.2f * step);
  }

  // Progress is ground gained: where the last step and the physics left
  // the character, before this step moves it, beyond the furthest it has
  // stood. A wall shows as no ground gained, with or without a surface
  // carrying the walk along, and so does a push against the walk. A push
  // with the walk that the physics could not wholly carry out (a belt
  // shoving the character up its ramp) still counts what it did gain.
  float direction = character.Direction();
  float x = character.X();
  character.Translate(motion * step + engine::Vector3(force, 0, 0));
  lastForce = force;
  if (stepped) {
    if ((x - maxPosition) * direction <= 0) {
      if (++count >= 2) {
        GiveUp();
        return false;
      }
    } else {
      count = 0;
    }
  }
  stepped = true;
  maxPosition = direction > 0 ? std::max(x, maxPosition) : std::min(x, maxPosition);
  return true;
}

void CharacterWalkBase::GiveUp() {
  engine::log::Info("giveup");
  if (nextState && !resetOnGiveup) {
    // Not marked interruptable: a busy walk refuses its own hand-over and
    // keeps walking, giving up again on every frame without progress.
    character.SetState(nextState);
  } else {
    character.ResetState();
  }
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
