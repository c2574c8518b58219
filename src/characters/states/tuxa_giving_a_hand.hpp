#pragma once
// Tuxa's part in a leg-up once released from her wait: she turns her back
// to the jump, stands pinned with her buttons off, and finishes when Druv
// has. The leg-up leaves her in her wait (it does not release her), so
// today nothing hands over to this state; it is here for a leg-up that
// does.

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"
#include "engine/core/ref.hpp"

class Tuxa;
class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class TuxaGivingAHand : public ICharacterState {
 public:
  TuxaGivingAHand(Tuxa& owner, Character& partner);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override { stand.End(); }

 private:
  Tuxa& ownerChar;
  engine::Ref<Character> partner;
  CharacterStandingStill stand;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
