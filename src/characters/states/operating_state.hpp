#pragma once
// What the states that operate an object share (standing on a switch,
// cranking a hand switch, swallowing a crate): the object, the point where
// the character works (the object's interaction transform for the
// character's place when the state was made) and the facing it takes
// there, the reach test, holding the character at the point, and ending
// when the operating clip ends.
//
// Reach: at most 10 units to either side of the interaction point, and
// within a vertical reach that depends on the object, measured from the
// character's feet anchor (switches) or from its body's position (crates).

#include <limits>
#include <memory>

#include "characters/character.hpp"
#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/core/i_interact.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class OperatingState : public ICharacterState, public std::enable_shared_from_this<OperatingState> {
 public:
  static constexpr float kHorizontalReach = 10.0f;
  // Where the vertical reach is measured from.
  enum class ReachFrom { FeetAnchor, Body };

  bool IsInterruptable() const override { return isInterruptable; }
  // Holds the character's x at the interaction point.
  void Update() override;
  void End() override {}

  // The object operated.
  engine::Ref<Assets::Scripts::Core::IInteract> Interact() const { return interact; }

 protected:
  OperatingState(Character& character, Assets::Scripts::Core::IInteract& interact, float verticalReach,
                 ReachFrom reachFrom);

  // The object and its point still exist and the character stands within
  // reach of the point.
  bool WithinReach() const;
  // Turns the character to the object's facing (none: it keeps its own).
  void FaceTheObject();
  // A clip completion that ends this state (interruptable, then standing
  // again), but only while it is still on top: the clip's handler outlives
  // a state that something else replaced.
  Character::AnimationCompleteCallback EndWhenClipEnds();

  Character& character;
  engine::Ref<Assets::Scripts::Core::IInteract> interact;
  engine::Ref<engine::Transform> interactionTransform;
  // The interaction point's x when the state was made.
  float x;
  // The object's facing for the character; not-a-number keeps its own.
  float direction = std::numeric_limits<float>::quiet_NaN();
  bool isInterruptable = false;

 private:
  float verticalReach;
  ReachFrom reachFrom;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
