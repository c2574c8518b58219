#pragma once
// Qub swallowing a crate: within reach (10 units aside, 20 in height from
// his body's position) he hands the crate his position, turns to it, plays
// the swallow sound and clip; the clip's end returns him to standing. Out
// of reach he just stands. Whether the crate accepted is the crate's
// business.

#include "characters/states/operating_state.hpp"

namespace Assets::Scripts::Model::Characters::CharacterStates {

class QubSwallowingCrate : public OperatingState {
 public:
  static constexpr float kVerticalReach = 20.0f;

  QubSwallowingCrate(Character& character, Assets::Scripts::Core::IInteract& interact);

  void Begin() override;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
