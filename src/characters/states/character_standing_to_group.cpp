/*
 * Keeps a partner standing through an embedded standing state, which Begin and Update drive by
 * hand, until DoneWaiting swaps in the next state.
 */
#include "characters/states/character_standing_to_group.hpp"

#include <cmath>

#include "characters/character.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

CharacterStandingToGroup::CharacterStandingToGroup(Character& owner, Character& other, ActionKind waitingFor,
                                                   std::shared_ptr<ICharacterState> next, float direction_)
    : ownerChar(owner),
      otherChar(engine::RefTo(other)),
      actionWaitingFor(waitingFor),
      standingState(owner, true),
      nextState(std::move(next)),
      direction(direction_) {}

void CharacterStandingToGroup::Begin() {
  // Not-a-number compares unequal even to itself, so an == test could not find the value that
  // keeps the facing.
  if (!std::isnan(direction)) ownerChar.SetDirection(direction);
  standingState.Begin();
}

void CharacterStandingToGroup::Update() { standingState.Update(); }

// Without a next state the call changes nothing and the wait goes on.
void CharacterStandingToGroup::DoneWaiting() {
  // This wait is interruptable, so the hand-over always succeeds.
  if (nextState) ownerChar.SetState(nextState);
}

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
