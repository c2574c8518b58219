#include "characters/states/character_being_kicked.hpp"

#include "characters/character.hpp"
#include "characters/states/partner_finish.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterBeingKicked::CharacterBeingKicked(Character& owner, Character& kicker)
    : ownerChar(owner), swallowingChar(engine::RefTo(kicker)), state(owner, true) {}

void CharacterBeingKicked::Begin() {
  ownerChar.SetEnableSkills(false);
  state.Begin();
}

void CharacterBeingKicked::Update() {
  state.Update();
  FinishWhenPartnerIsDone(ownerChar, swallowingChar.get(), isInterruptable);
}

void CharacterBeingKicked::End() { state.End(); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
