#pragma once
// Tuxa cranking a hand switch: within reach (10 units aside, 30 in height
// from her feet anchor) she operates it once, turns to it and plays the
// crank clip; the clip's end returns her to standing. A switch that refuses
// makes her walk to the switch itself instead; out of reach she just
// stands.

#include <limits>
#include <memory>

#include "characters/states/i_character_state.hpp"
#include "characters/states/i_interact_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class TuxaActivatingHandSwitch : public ICharacterState,
                                 public IInteractState,
                                 public std::enable_shared_from_this<TuxaActivatingHandSwitch> {
 public:
  static constexpr float kVerticalReach = 30.0f;

  TuxaActivatingHandSwitch(Character& character, Assets::Scripts::Core::IInteract& interact);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override {}

  engine::Ref<Assets::Scripts::Core::IInteract> Interact() const override { return interact; }

 private:
  Character& character;
  engine::Ref<Assets::Scripts::Core::IInteract> interact;
  engine::Ref<engine::Transform> interactionTransform;
  float x;
  float direction = std::numeric_limits<float>::quiet_NaN();
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
