/*
 * Brings two characters into place before they become a group, from the climber's side. Begin
 * checks that the partner still waits and has headroom, and sends it walking once if it is too far
 * away. Update holds while that walk lasts, repeats the checks, and then either gives up or
 * releases the partner, runs the callback and moves the owner to its finishing state. Gravity is
 * off for the owner from construction until End.
 */
#include "characters/states/character_preparing_to_group.hpp"

#include "engine/core/math.hpp"

#include <cmath>
#include <memory>
#include <typeindex>

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/character_walking.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {
const std::type_index kWait = typeid(CharacterStandingToGroup);
}  // namespace

CharacterPreparingToGroup::CharacterPreparingToGroup(Character& owner_, Character& target_,
                                                     engine::Vector3 groupPosition_, engine::Vector3 climbOffset_,
                                                     float groupedCharHeight_, std::function<void()> doneCallback_)
    : doneCallback(std::move(doneCallback_)),
      owner(owner_),
      target(engine::RefTo(target_)),
      groupPosition(groupPosition_),
      climbOffset(climbOffset_),
      groupedCharHeight(groupedCharHeight_) {
  owner.SetDirection(target_.Direction());
  owner.SetUseGravity(false);
}

bool CharacterPreparingToGroup::TargetStillWaiting() const {
  Character* t = target.get();
  return t && t->CurrentStateType() == kWait;
}

bool CharacterPreparingToGroup::TargetWalkingToGroup() const {
  Character* t = target.get();
  if (!t) return false;
  auto types = t->StackedStateTypes();
  // Entry 0 is skipped: a wait counts here only when it lies beneath another state, as it does
  // during the walk that Begin pushes.
  for (std::size_t i = 1; i < types.size(); ++i)
    if (types[i] == kWait) return true;
  return false;
}

bool CharacterPreparingToGroup::RoomAbove() const {
  Character* t = target.get();
  // Sweeps only the height the group adds: a group of 150 over a partner of 90 needs 60 free
  // units. A missing partner counts as no room.
  return t && !t->SweepTest(engine::Vector3::up(), groupedCharHeight - t->Height());
}

bool CharacterPreparingToGroup::TargetTooFar() const {
  Character* t = target.get();
  if (!t) return true;
  // Measured in the plane: depth is drawing order, not place.
  engine::Vector3 d = (owner.Position() + owner.Offset()) - (t->Position() + t->Offset());
  float apart = engine::Vector2(d.x, d.y).Magnitude();
  // Compares lengths, not directions: an offset of (30, 40) is 50 long, so partners 58 apart are 8
  // off, on whichever side they stand.
  return std::fabs(apart - engine::Vector2(climbOffset.x, climbOffset.y).Magnitude()) > kMaxDistance;
}

void CharacterPreparingToGroup::GiveUp(bool resetTarget) {
  isInterruptable = true;
  // The partner is reset only when it is still waiting; one that has left its wait is not
  // disturbed.
  if (resetTarget)
    if (Character* t = target.get()) t->ResetState();
  owner.ResetState();
}

void CharacterPreparingToGroup::Begin() {
  if (!TargetStillWaiting() || !RoomAbove()) {
    isInterruptable = true;
    owner.ResetState();
    return;
  }
  if (TargetTooFar()) {
    // The partner comes back to where the climb can start: beside the
    // climber, on the other side of the climb offset.
    Character& t = *target.get();
    // With a climb offset of 20 in x and the owner's anchor at x 100, the partner walks to x 80.
    // The dereference above is sound because the waiting check has already ruled out a missing
    // partner.
    engine::Vector3 mirrored(-climbOffset.x, climbOffset.y, climbOffset.z);
    engine::Vector3 point = owner.Position() + owner.Offset() + mirrored;
    // Pushed and not set, so the wait stays underneath and is current again when the walk pops.
    t.PushState(std::make_shared<CharacterWalking>(t, point, WalkOptions{.popOnArrive = true}));
    owner.SetDirection(engine::mathf::Sign(point.x - groupPosition.x));
  }
  owner.PlayAnimation("Parado");
}

void CharacterPreparingToGroup::Update() {
  // Must come first: during the walk the partner's current state is not the wait, and the next
  // check would give up.
  if (TargetWalkingToGroup()) return;
  if (!TargetStillWaiting() || !RoomAbove()) {
    GiveUp(false);
    return;
  }
  // No second walk is tried: a partner that stopped short, or moved off since, ends the attempt
  // for both.
  if (TargetTooFar()) {
    GiveUp(true);
    return;
  }
  if (auto* wait = dynamic_cast<CharacterStandingToGroup*>(target.get()->PeekState().get())) wait->DoneWaiting();
  isInterruptable = true;
  // Runs before SetState, while this state, which owns the callback, is still current.
  if (doneCallback) doneCallback();
  owner.SetState(std::make_shared<CharacterDoneGrouping>(owner));
}

void CharacterPreparingToGroup::End() { owner.SetUseGravity(true); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
