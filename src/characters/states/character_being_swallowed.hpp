#pragma once
// The partner's part while Qub swallows it: its buttons are off and it
// finishes as soon as the swallower has. The clip, the depth and the slide
// into Qub's mouth are the swallower's work.

#include "characters/states/passive_pair_state.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterBeingSwallowed : public PassivePairState {
 public:
  CharacterBeingSwallowed(Character& owner, Character& swallower) : PassivePairState(owner, swallower) {}
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
