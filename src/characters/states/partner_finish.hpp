#pragma once
// What the passive sides of the pair actions (being climbed, swallowed,
// kicked) share: once the active partner has finished (its top state is
// exactly CharacterDoneGrouping), the owner finishes too.

#include <memory>
#include <typeindex>

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

inline void FinishWhenPartnerIsDone(Character& owner, Character* partner, bool& isInterruptable) {
  if (!partner || partner->CurrentStateType() != std::type_index(typeid(CharacterDoneGrouping))) return;
  isInterruptable = true;
  owner.SetState(std::make_shared<CharacterDoneGrouping>(owner));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
