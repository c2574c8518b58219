#pragma once
// Tuxa's part in a leg-up once released from her wait: she turns her back
// to the jump, stands pinned with her buttons off, and finishes when Druv
// has. The leg-up leaves her in her wait (it does not release her), so
// today nothing hands over to this state; it is here for a leg-up that
// does.

#include "characters/states/character_standing_still.hpp"
#include "characters/states/passive_pair_state.hpp"

class Tuxa;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class TuxaGivingAHand : public PassivePairState {
 public:
  TuxaGivingAHand(Tuxa& owner, Character& partner);

  void Update() override;
  void Begin() override;
  void End() override { stand.End(); }

 private:
  Tuxa& tuxa;
  CharacterStandingStill stand;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
