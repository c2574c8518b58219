#pragma once
// The pillar's part in a climb: its buttons are off while the climber goes
// up, and it finishes as soon as the climber has.

#include "characters/states/passive_pair_state.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingClimbed : public PassivePairState {
 public:
  CharacterBeingClimbed(Character& owner, Character& climber) : PassivePairState(owner, climber) {}
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
