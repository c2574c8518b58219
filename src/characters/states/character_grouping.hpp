#pragma once
// The grouped form just put in place of the two characters that made it:
// it plays its grouping clip ("Agrupa" followed by a suffix naming the
// climber and the pillar for the three-member form) and, when the clip
// ends, plays its grouping particles and returns to standing.

#include <string>

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"

class GroupedCharacter;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class CharacterGrouping : public ICharacterState {
 public:
  CharacterGrouping(GroupedCharacter& group, std::string sufix);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override;
  void Begin() override;
  void End() override;

  const std::string& AnimSufix() const { return animSufix; }

 private:
  void OnClipCompleted();

  GroupedCharacter& character;
  std::string animSufix;
  CharacterStandingStill standing;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
