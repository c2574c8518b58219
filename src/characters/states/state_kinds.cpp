/*
 * Tells state kinds apart by comparing type indexes and builds FatQub's spitting state. Callers
 * need only the header and a type taken from a character's stack, so they do not depend on the
 * concrete state classes included here.
 */
#include "characters/states/state_kinds.hpp"

#include "characters/states/character_being_grabbed.hpp"
#include "characters/states/druv_kicking_fat_qub.hpp"
#include "characters/states/druv_on_gimme_a_hand.hpp"
#include "characters/states/fat_qub_spitting.hpp"
#include "characters/states/qub_swallowing_character.hpp"

#include "characters/states/character_being_climbed.hpp"
#include "characters/states/character_being_kicked.hpp"
#include "characters/states/character_being_swallowed.hpp"
#include "characters/states/character_done_grouping.hpp"
#include "characters/states/character_preparing_to_group.hpp"
#include "characters/states/character_standing_to_group.hpp"
#include "characters/states/character_ungrouping.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

// The match is exact: a class derived from CharacterStandingToGroup would get a no. WaitingOnTop
// casts the partner's top state only after a yes here.
bool IsStandingToGroup(std::type_index type) { return type == typeid(CharacterStandingToGroup); }
bool IsBeingClimbed(std::type_index type) { return type == typeid(CharacterBeingClimbed); }
bool IsBeingSwallowed(std::type_index type) { return type == typeid(CharacterBeingSwallowed); }
bool IsBeingKicked(std::type_index type) { return type == typeid(CharacterBeingKicked); }
bool IsDoneGrouping(std::type_index type) { return type == typeid(CharacterDoneGrouping); }
bool IsUngrouping(std::type_index type) { return type == typeid(CharacterUngrouping); }
bool IsFatQubSpitting(std::type_index type) { return type == typeid(FatQubSpitting); }
bool IsBeingGrabbed(std::type_index type) { return type == std::type_index(typeid(CharacterBeingGrabbed)); }
bool IsPreparingToGroup(std::type_index type) { return type == typeid(CharacterPreparingToGroup); }
bool IsQubSwallowingCharacter(std::type_index type) { return type == typeid(QubSwallowingCharacter); }
bool IsDruvKickingFatQub(std::type_index type) { return type == typeid(DruvKickingFatQub); }
bool IsDruvOnGimmeAHand(std::type_index type) { return type == typeid(DruvOnGimmeAHand); }
// The state must be owned by a shared_ptr: FatQubSpitting::Begin calls weak_from_this, which is
// empty otherwise, and the clip's end would then finish nothing. It keeps a plain reference to
// fatQub, which must outlive it. The caller still has to put it on the stack.
std::shared_ptr<ICharacterState> NewFatQubSpitting(Character& fatQub) {
  return std::make_shared<FatQubSpitting>(fatQub);
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
