/*
 * Polls the active partner in Update and, once its finish shows on top of its stack, requests the
 * same finish for the owner.
 */
#include "characters/states/passive_pair_state.hpp"

#include <memory>
#include <typeindex>

#include "characters/character.hpp"
#include "characters/states/character_done_grouping.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

PassivePairState::PassivePairState(Character& owner, Character& partner)
    : ownerChar(owner), swallowingChar(engine::RefTo(partner)) {}

void PassivePairState::Begin() { ownerChar.SetEnableSkills(false); }

void PassivePairState::Update() {
  Character* partner = swallowingChar.get();
  // With the partner gone there is no finish to see, so the owner stays in this state.
  if (!partner || partner->CurrentStateType() != std::type_index(typeid(CharacterDoneGrouping))) return;
  isInterruptable = true;
  ownerChar.SetState(std::make_shared<CharacterDoneGrouping>(ownerChar));
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
