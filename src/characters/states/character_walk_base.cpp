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
  character.Translate(motion * step + engine::Vector3(force, 0, 0));

  float direction = character.Direction();
  float x = character.X();
  if ((x - maxPosition) * direction <= 0) {
    if (++count >= 2) {
      GiveUp();
      return false;
    }
  } else {
    count = 0;
  }
  float furthest = direction > 0 ? std::max(x, maxPosition) : std::min(x, maxPosition);
  // The mark moves with a surface that carries the walk along, so that a
  // wall still shows as no progress. A push against the walk does not move
  // it back: the character must gain ground, else the walk gives up.
  maxPosition = opposing ? furthest : force + furthest;
  lastForce = force;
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
