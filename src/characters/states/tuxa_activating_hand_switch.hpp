#pragma once
// Tuxa cranking a hand switch: within reach (10 units aside, 30 in height
// from her feet anchor) she operates it once, turns to it and plays the
// crank clip; the clip's end returns her to standing. A switch that refuses
// makes her walk to the switch itself instead; out of reach she just
// stands.

#include "characters/states/i_interact_state.hpp"
#include "characters/states/operating_state.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class TuxaActivatingHandSwitch : public OperatingState, public IInteractState {
 public:
  static constexpr float kVerticalReach = 30.0f;

  TuxaActivatingHandSwitch(Character& character, Assets::Scripts::Core::IInteract& interact);

  void Begin() override;

  engine::Ref<Assets::Scripts::Core::IInteract> Interact() const override { return OperatingState::Interact(); }
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
