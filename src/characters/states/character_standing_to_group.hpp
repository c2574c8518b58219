#pragma once
// The partner's wait in a pair action (climb, swallow, kick, leg-up): it
// stands, facing the given way, until the active character arrives and
// calls DoneWaiting, which hands over to the partner's own part.
// Always interruptable: a tap or any request takes the partner away, and
// the active side then gives up.

#include <memory>
#include <typeindex>

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterStandingToGroup : public ICharacterState {
 public:
  // A test naming the type of the active state waited for.
  using ActionKind = bool (*)(std::type_index);

  // `direction` is the facing to take, or not-a-number to keep the facing.
  CharacterStandingToGroup(Character& owner, Character& other, ActionKind waitingFor,
                           std::shared_ptr<ICharacterState> next, float direction);

  bool IsInterruptable() const override { return true; }
  void Update() override;
  void Begin() override;
  void End() override {}

  // The active side is ready: the owner takes its part.
  void DoneWaiting();

  Character* Other() const { return otherChar.get(); }
  bool WaitsFor(std::type_index type) const { return actionWaitingFor && actionWaitingFor(type); }
  const std::shared_ptr<ICharacterState>& NextState() const { return nextState; }
  float Direction() const { return direction; }

 private:
  Character& ownerChar;
  engine::Ref<Character> otherChar;
  ActionKind actionWaitingFor;
  CharacterStandingStill standingState;
  std::shared_ptr<ICharacterState> nextState;
  float direction;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
