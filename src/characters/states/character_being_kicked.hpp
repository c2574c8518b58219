#pragma once
// FatQub's part while Druv kicks it: it stands (playing "Parado", pinned)
// with its buttons off and finishes as soon as the kicker has.

#include "characters/states/character_standing_still.hpp"
#include "characters/states/passive_pair_state.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingKicked : public PassivePairState {
 public:
  CharacterBeingKicked(Character& owner, Character& kicker);

  void Update() override;
  void Begin() override;
  void End() override;

 private:
  CharacterStandingStill state;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
