#pragma once
// What the active sides of swallowing, kicking and the leg-up check before
// they act: that the partner is still waiting for them, and that the
// active character's feet anchor stands within 40 units of where it should
// (measured in the plane: depth is drawing order, not place).

#include <cmath>
#include <typeindex>

#include "characters/character.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/state_kinds.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

inline constexpr float kGroupReach = 40.0f;

inline bool AtGroupPosition(Character& character, engine::Vector3 groupPosition) {
  engine::Vector3 anchor = character.Position() + character.Offset();
  float dx = anchor.x - groupPosition.x;
  float dy = anchor.y - groupPosition.y;
  return std::sqrt(dx * dx + dy * dy) <= kGroupReach;
}

// The partner's wait, when it is the top state; null otherwise.
inline CharacterStandingToGroup* WaitingOnTop(Character& partner) {
  if (!IsStandingToGroup(partner.CurrentStateType())) return nullptr;
  return dynamic_cast<CharacterStandingToGroup*>(partner.PeekState().get());
}

inline bool WaitingOnTopOrSecond(Character& partner) {
  if (IsStandingToGroup(partner.CurrentStateType())) return true;
  auto second = partner.StackedStateType();
  return second && IsStandingToGroup(*second);
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
