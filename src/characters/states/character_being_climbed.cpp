/*
 * Turns the owner's skills off on entry, then leaves the ending to the shared partner check, run
 * on each update.
 */
#include "characters/states/character_being_climbed.hpp"

#include <memory>

#include "characters/character.hpp"
#include "characters/states/partner_finish.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

// The climber is kept as a Ref and looked up afresh on each update.
CharacterBeingClimbed::CharacterBeingClimbed(Character& owner, Character& climber)
    : ownerChar(owner), climbingChar(engine::RefTo(climber)) {}

void CharacterBeingClimbed::Begin() { ownerChar.SetEnableSkills(false); }

void CharacterBeingClimbed::Update() { FinishWhenPartnerIsDone(ownerChar, climbingChar.get(), isInterruptable); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
