#pragma once
// A character standing on a switch holds it down. At the switch it climbs
// onto the seat 3 units a frame (frames, not seconds), sits, and from then
// on follows the seat's height until its next command, which releases the
// switch. While it climbs it takes no request.
//
// Out of reach (more than 10 units aside or 30 in height from the feet
// anchor) or refused by the switch, it returns to standing and never
// touches it again.

#include "characters/states/i_interact_state.hpp"
#include "characters/states/operating_state.hpp"
#include "engine/physics/rigidbody_constraints.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterActivatingSwitch : public OperatingState, public IInteractState {
 public:
  static constexpr float kVerticalReach = 30.0f;
  static constexpr float kClimbStep = 3.0f;  // units per frame
  static constexpr float kSeatDepth = 80.0f;

  CharacterActivatingSwitch(Character& character, Assets::Scripts::Core::IInteract& interact);

  void Update() override;
  void Begin() override;
  void End() override;

  engine::Ref<Assets::Scripts::Core::IInteract> Interact() const override { return OperatingState::Interact(); }
  bool IsClimbing() const { return isClimbing; }
  bool IsSeated() const { return sit; }
  bool WasAborted() const { return wasAborted; }

 private:
  void Abort();

  bool isClimbing = false;
  bool sit = false;
  bool wasAborted = false;
  // Whether this state added the vertical lock (and so must take it off).
  bool lockedVertical = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
