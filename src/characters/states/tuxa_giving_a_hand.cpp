/*
 * Joins two behaviours: a standing state owned as a member, whose calls are forwarded by hand, and
 * the base's watch on the partner.
 */
#include "characters/states/tuxa_giving_a_hand.hpp"

#include "characters/tuxa.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

TuxaGivingAHand::TuxaGivingAHand(Tuxa& owner, Character& partner)
    : PassivePairState(owner, partner), tuxa(owner), stand(owner, false) {}

void TuxaGivingAHand::Begin() {
  // A direction of 0 counts as positive and gives -1.
  tuxa.SetDirection(tuxa.GimmmeAHandDirection >= 0 ? -1.0f : 1.0f);
  stand.Begin();
  PassivePairState::Begin();
}

void TuxaGivingAHand::Update() {
  stand.Update();
  PassivePairState::Update();
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
