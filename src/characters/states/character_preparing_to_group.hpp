#pragma once
// The climber at its group position, beside the partner it climbs onto.
// It waits while the partner walks back into range; it gives up when the
// partner stopped waiting, when there is no room above the partner for
// the grouped form, or (resetting both) when the partner is too far;
// otherwise it releases the partner, runs its done callback and finishes.

#include <functional>

#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterPreparingToGroup : public ICharacterState {
 public:
  // How far (beyond the length of the climb offset) the anchors may be
  // apart for the climb to go on.
  static constexpr float kMaxDistance = 40.0f;

  // The climber takes the target's facing and its gravity goes off.
  CharacterPreparingToGroup(Character& owner, Character& target, engine::Vector3 groupPosition,
                            engine::Vector3 climbOffset, float groupedCharHeight, std::function<void()> doneCallback);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override;

  engine::Vector3 GroupPosition() const { return groupPosition; }
  engine::Vector3 ClimbOffset() const { return climbOffset; }

 private:
  bool TargetStillWaiting() const;
  bool TargetWalkingToGroup() const;
  bool RoomAbove() const;
  bool TargetTooFar() const;
  void GiveUp(bool resetTarget);

  std::function<void()> doneCallback;
  Character& owner;
  engine::Ref<Character> target;
  engine::Vector3 groupPosition;
  engine::Vector3 climbOffset;
  float groupedCharHeight;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
