#pragma once
// A walk to a point along the ground. It arrives once the character is at
// or past the destination's x, and hands over to its next state, pops, or
// returns to standing; a walk that stops gaining ground gives up.

#include <memory>

#include "characters/states/character_walk_base.hpp"
#include "engine/core/math.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterWalking : public CharacterWalkBase {
 public:
  // The destination keeps its x and y and takes the character's own z.
  CharacterWalking(Character& character, engine::Vector3 destination, std::shared_ptr<ICharacterState> nextState,
                   bool isInterruptable, bool resetOnGiveup, bool popOnArrive);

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
