#include "characters/states/tuxa_giving_a_hand.hpp"

#include "characters/states/partner_finish.hpp"
#include "characters/tuxa.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

TuxaGivingAHand::TuxaGivingAHand(Tuxa& owner, Character& partner_)
    : ownerChar(owner), partner(engine::RefTo(partner_)), stand(owner, false) {}

void TuxaGivingAHand::Begin() {
  ownerChar.SetDirection(ownerChar.GimmmeAHandDirection >= 0 ? -1.0f : 1.0f);
  stand.Begin();
  ownerChar.SetEnableSkills(false);
}

void TuxaGivingAHand::Update() {
  stand.Update();
  FinishWhenPartnerIsDone(ownerChar, partner.get(), isInterruptable);
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
