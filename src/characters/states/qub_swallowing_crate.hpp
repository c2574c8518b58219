#pragma once
// Qub swallowing a crate: within reach (10 units aside, 20 in height from
// his body's position) he hands the crate his position, turns to it, plays
// the swallow sound and clip; the clip's end returns him to standing. Out
// of reach he just stands. Whether the crate accepted is the crate's
// business.

#include <limits>
#include <memory>

#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/core/i_interact.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class QubSwallowingCrate : public ICharacterState, public std::enable_shared_from_this<QubSwallowingCrate> {
 public:
  static constexpr float kVerticalReach = 20.0f;

  QubSwallowingCrate(Character& character, Assets::Scripts::Core::IInteract& interact);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override {}

  engine::Ref<Assets::Scripts::Core::IInteract> Interacting() const { return interact; }

 private:
  Character& character;
  engine::Ref<Assets::Scripts::Core::IInteract> interact;
  engine::Ref<engine::Transform> interactionTransform;
  float x;
  float direction = std::numeric_limits<float>::quiet_NaN();
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
