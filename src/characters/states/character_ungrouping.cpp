/*
 * Splits a group by playing a clip and handing over to CharacterDoneGrouping when it completes.
 * For a ground split, Begin first probes the members' places and may push a turn, in which case it
 * runs a second time before the clip starts. The same place calculation serves the probe and
 * outside callers, so what is tested is where a member would stand.
 */
#include "characters/states/character_ungrouping.hpp"

#include <array>
#include <memory>

#include "characters/controller_links.hpp"
#include "characters/grouped_character.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/character_turning.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

namespace {

std::string Names(Assets::Scripts::Model::Weights w) {
  return Assets::Scripts::Core::TuxaDruvQubBehaviour::GetWeightString(w, false);
}

// Ground and walls, the layers a member must not be put into.
int BlockingLayers() { return engine::LayerMask::GetMask({"Default", "Collisions"}); }

}  // namespace

CharacterUngrouping::CharacterUngrouping(GroupedCharacter& group_, std::vector<::UngroupInfo> ungroup,
                                         UngroupLocation location_, Weights going_, Weights staying_)
    : group(group_), ungroupInfo(std::move(ungroup)), location(location_), going(going_), staying(staying_) {}

engine::Vector3 CharacterUngrouping::MemberPlace(Character& g, Character& member, const ::UngroupInfo& entry,
                                                 float sign) {
  // The member's position that puts its anchor on the group's. With the group at x 100 and offset
  // 10, a member offset of 4 gives 106; an entry offset of 20 on the front side, facing -1, then
  // gives 86.
  engine::Vector3 anchor = g.Position() + g.Offset() - member.Offset();
  return {anchor.x + entry.Offset.x * sign * g.Direction(), anchor.y + entry.Offset.y, member.Z()};
}

bool CharacterUngrouping::PlacesFree(float sign) const {
  // One slot is enough: any overlap fails the side.
  std::array<engine::Ref<engine::Collider>, 1> colResult;
  for (const auto& entry : ungroupInfo) {
    Character* member = controller_links::Get(group, entry.Weight, false);
    // A member that is not found, or has no collider, cannot block a side.
    if (!member) continue;
    engine::BoxCollider* box = member->Collider();
    if (!box) continue;
    engine::Vector3 place = MemberPlace(group, *member, entry, sign);
    engine::Vector3 centre = place + box->center();
    // These are half extents, so a share of 0.4 tests a box 80% as wide and high as the collider:
    // 100 wide gives 40 each way. The margin lets a member touch ground or a wall without counting
    // as blocked.
    engine::Vector3 half = box->size() * kOverlapShare;
    if (engine::Physics::OverlapBoxNonAlloc(centre, half, colResult, 0, BlockingLayers(),
                                            engine::QueryTriggerInteraction::Ignore) > 0)
      return false;
  }
  return true;
}

std::string CharacterUngrouping::ClipName() const {
  if (location == UngroupLocation::Ground) return "DesagrupaChao";
  // Only the group of all three can split in more than one way here, so its clip name also carries
  // who goes and who stays.
  if (group.Weight() == (Weights::Tuxa | Weights::Druv | Weights::Qub))
    return "DesagrupaPlataforma" + Names(going) + "_" + Names(staying);
  return "DesagrupaPlataforma";
}

void CharacterUngrouping::Begin() {
  // The back is probed only when the front is blocked. With both sides blocked the group splits
  // towards the front all the same.
  if (location == UngroupLocation::Ground && !PlacesFree(1) && PlacesFree(-1)) {
    // Turn round and split the other way; the turn's pop begins this state
    // again, and then the front is the free side.
    group.SetDirection(-group.Direction());
    group.PushState(std::make_shared<CharacterTurning>(group), true);
    return;
  }
  if (auto* particles = group.GroupParticles()) particles->Stop();
  engine::Ref<Character> owner = engine::RefTo(static_cast<Character&>(group));
  group.PlayAnimation(ClipName(), [owner, this](engine::SpriteAnimator*, const engine::SpriteAnimationClip*) {
    // The clip keeps this handler after the state is gone.
    Character* c = owner.get();
    // Only the address is compared, so a state already destroyed is not touched; the handler goes
    // on once this state is known to be on top.
    if (c && c->PeekState().get() == this) OnClipCompleted();
  });
}

void CharacterUngrouping::OnClipCompleted() {
  // Set before SetState, since a state that is not interruptable refuses its own hand-over.
  isInterruptable = true;
  group.SetState(std::make_shared<CharacterDoneGrouping>(group));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
