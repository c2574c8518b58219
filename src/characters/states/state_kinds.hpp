#pragma once
// Questions the character base asks about states that the pair actions,
// skills and interactions bring (standing to group, being climbed, being
// grabbed by the claw ...). Those states arrive with their own work; until
// then no state of these kinds can be on a stack and every answer is no.
// When a state lands, its answer here becomes a type test.

#include <memory>
#include <typeindex>

#include "characters/states/i_character_state.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

bool IsStandingToGroup(std::type_index type);
bool IsBeingClimbed(std::type_index type);
bool IsBeingSwallowed(std::type_index type);
bool IsBeingKicked(std::type_index type);
bool IsDoneGrouping(std::type_index type);
bool IsUngrouping(std::type_index type);
bool IsFatQubSpitting(std::type_index type);
bool IsBeingGrabbed(std::type_index type);
// The active sides a partner's wait (CharacterStandingToGroup) is waiting
// for: the climb, the swallow, the kick and the leg-up.
bool IsPreparingToGroup(std::type_index type);
bool IsQubSwallowingCharacter(std::type_index type);
bool IsDruvKickingFatQub(std::type_index type);
bool IsDruvOnGimmeAHand(std::type_index type);
// A new spitting state for FatQub; null while the game has none.
std::shared_ptr<ICharacterState> NewFatQubSpitting(Character& fatQub);

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
