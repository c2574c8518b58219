/*
 * Runs a pinned standing state alongside the shared pair behaviour.
 */
#include "characters/states/character_being_kicked.hpp"

#include "characters/character.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterBeingKicked::CharacterBeingKicked(Character& owner, Character& kicker)
    : PassivePairState(owner, kicker), state(owner, true) {}

void CharacterBeingKicked::Begin() {
  PassivePairState::Begin();
  state.Begin();
}

void CharacterBeingKicked::Update() {
  // Standing goes first, since the pair update can finish this state and leave nothing to pin.
  state.Update();
  PassivePairState::Update();
}

void CharacterBeingKicked::End() { state.End(); }

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
