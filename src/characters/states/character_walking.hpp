#pragma once
// A walk to a point along the ground. It arrives once the character is at
// or past the destination's x, and hands over to its next state, pops, or
// returns to standing; a walk that stops gaining ground gives up.

#include <memory>

#include "characters/states/character_walk_base.hpp"
#include "engine/core/math.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

// How a walk to a point behaves and ends; a caller names only what differs
// from the plain walk (interruptable, standing again on arrival or give-up).
struct WalkOptions {
  // Entered on arrival, and on a give-up unless resetOnGiveup.
  std::shared_ptr<ICharacterState> nextState = nullptr;
  bool isInterruptable = true;
  // A give-up returns to standing even with a next state.
  bool resetOnGiveup = false;
  // Arrival without a next state pops the walk (uncovering what lay below)
  // instead of returning to standing.
  bool popOnArrive = false;
};

class CharacterWalking : public CharacterWalkBase {
 public:
  // The destination keeps its x and y and takes the character's own z.
  CharacterWalking(Character& character, engine::Vector3 destination, WalkOptions options);

  engine::Vector3 Destination() const { return destination; }
  void SetDestination(engine::Vector3 d) { destination = d; }

  void Update() override;
  void Begin() override;

  // A unit vector along the ground under the character, pointing towards
  // `dir` (level ground without a hit).
  engine::Vector3 GetGroundDir(float dir) const;

 private:
  engine::Vector3 destination;
  bool popOnArrive;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
