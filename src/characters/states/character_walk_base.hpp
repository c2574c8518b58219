#pragma once
// What the two walks share: the start (facing, turn, progress mark, force,
// gravity), one step against the ridden surface's push with the progress
// test, and the give-up.

#include <memory>

#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterWalkBase : public ICharacterState {
 public:
  bool IsInterruptable() const override { return isInterruptable; }
  void SetInterruptable(bool value) { isInterruptable = value; }
  const std::shared_ptr<ICharacterState>& NextState() const { return nextState; }
  void SetNextState(std::shared_ptr<ICharacterState> state) { nextState = std::move(state); }
  void End() override {}

  // Starts the walk again (a trigger that moved the destination).
  void Reset();

  int NoProgressCount() const { return count; }
  float MaxPosition() const { return maxPosition; }

 protected:
  CharacterWalkBase(Character& character, std::shared_ptr<ICharacterState> nextState, bool isInterruptable,
                    bool resetOnGiveup);

  // Faces `facing` (pushing a turn when it changed) and takes the progress
  // mark, the force and gravity; once per walk.
  void Start(float facing);
  // One frame's step along `motion` (a unit vector in the walking
  // direction `dir`). False when the walk gave up.
  bool Step(float dir, engine::Vector3 motion);
  void GiveUp();

  Character& character;
  float maxPosition = 0;
  int count = 0;
  bool started = false;
  // A step has been taken since the start: there is ground to judge.
  bool stepped = false;
  bool resetOnGiveup;
  float lastForce = 0;
  std::shared_ptr<ICharacterState> nextState;
  bool isInterruptable;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
