#pragma once
// Tuxa climbing a ladder from one end to the other. She starts only from
// the ladder's foot line (within 20 units of the bottom's x) and at one of
// its ends (her feet anchor within 20 of the bottom's or the top's height);
// then she climbs at her walking speed, held vertically by the physics lock
// and moved by the state alone, and hands over at the far end (to her next
// state, else back to what lay below).
//
// A climb that waits for alignment lies below a walk to the foot: while
// she is not there it stays, and the walk's pop begins it again.

#include <memory>

#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody_constraints.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class TuxaClimbing : public ICharacterState {
 public:
  static constexpr float kFootReach = 20.0f;

  TuxaClimbing(Character& character, engine::Vector3 bot, engine::Vector3 top,
               std::shared_ptr<ICharacterState> nextState, bool waitForAlignment);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override;

  const std::shared_ptr<ICharacterState>& NextState() const { return nextState; }
  void SetNextState(std::shared_ptr<ICharacterState> state) { nextState = std::move(state); }
  engine::Vector3 Destination() const { return dest; }
  engine::Vector3 ClimbDirection() const { return climbDirection; }
  bool IsClimbing() const { return climbing; }

 private:
  void HandOver();
  void Unlock();

  engine::Vector3 top;
  engine::Vector3 bot;
  engine::Vector3 dest;
  engine::Vector3 climbDirection;
  Character& character;
  engine::RigidbodyConstraints defaultConstraints = engine::RigidbodyConstraints::None;
  bool isWaiting;
  std::shared_ptr<ICharacterState> nextState;
  bool isInterruptable = false;
  bool climbing = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
