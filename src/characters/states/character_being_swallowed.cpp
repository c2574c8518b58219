/*
 * Turns the owner's skills off on entry, then leaves the ending to the shared partner check, run
 * on each update.
 */
#include "characters/states/character_being_swallowed.hpp"

#include "characters/character.hpp"
#include "characters/states/partner_finish.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

// The swallower is kept as a Ref and looked up afresh on each update.
CharacterBeingSwallowed::CharacterBeingSwallowed(Character& owner, Character& swallower)
    : ownerChar(owner), swallowingChar(engine::RefTo(swallower)) {}

void CharacterBeingSwallowed::Begin() { ownerChar.SetEnableSkills(false); }

void CharacterBeingSwallowed::Update() {
  FinishWhenPartnerIsDone(ownerChar, swallowingChar.get(), isInterruptable);
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
