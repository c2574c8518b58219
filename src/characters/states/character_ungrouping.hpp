#pragma once
// A grouped form splitting, on the ground or onto a platform. On the
// ground, when the members' places in front are blocked and those behind
// are free, the group first turns round. It plays its split clip and
// finishes in CharacterDoneGrouping; the characters controller then puts
// the members in its place.

#include <string>
#include <vector>

#include "characters/states/i_character_state.hpp"
#include "characters/ungroup_info.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/model/weights.hpp"

class Character;
class GroupedCharacter;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterUngrouping : public ICharacterState {
 public:
  enum class UngroupLocation : int { Ground = 0, Platform = 1 };
  using Weights = Assets::Scripts::Model::Weights;

  // Each member's box, shrunk to this share of its collider, must be free
  // at its place for that side to count as free.
  static constexpr float kOverlapShare = 0.4f;

  CharacterUngrouping(GroupedCharacter& group, std::vector<::UngroupInfo> ungroup, UngroupLocation location,
                      Weights going, Weights staying);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override {}
  void Begin() override;
  void End() override {}

  UngroupLocation Location() const { return location; }
  void SetLocation(UngroupLocation value) { location = value; }
  const std::vector<::UngroupInfo>& Members() const { return ungroupInfo; }

  // Where member `m` of `group` stands after the split: the anchors
  // aligned, shifted by the entry's offset with its x times `sign` times
  // the group's facing (z the member's own).
  static engine::Vector3 MemberPlace(Character& group, Character& member, const ::UngroupInfo& entry, float sign);
  // Whether every member's place on side `sign` (+1 front, -1 back) is free
  // of ground and walls.
  bool PlacesFree(float sign) const;

 private:
  std::string ClipName() const;
  void OnClipCompleted();

  GroupedCharacter& group;
  std::vector<::UngroupInfo> ungroupInfo;
  UngroupLocation location;
  Weights going;
  Weights staying;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
