#pragma once
// Druv's side of kicking FatQub: at FatQub, still waiting, he releases it,
// takes its facing and kicks. The pair action finishes at the kick's "Hit"
// frame (with the kick sound), not at the clip's end, which only returns
// him to the standing clip. He stands pinned throughout.

#include <memory>

#include "characters/states/character_standing_still.hpp"
#include "characters/states/i_character_state.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

class Character;

namespace Assets::Scripts::Model::Characters::CharacterStates {

class DruvKickingFatQub : public ICharacterState, public std::enable_shared_from_this<DruvKickingFatQub> {
 public:
  DruvKickingFatQub(Character& character, Character& target, engine::Vector3 groupPos);

  bool IsInterruptable() const override { return isInterruptable; }
  void Update() override { state.Update(); }
  void Begin() override;
  void End() override { state.End(); }

  engine::Vector3 GroupPosition() const { return groupPosition; }

 private:
  void Hit();

  Character& character;
  engine::Ref<Character> target;
  engine::Vector3 groupPosition;
  CharacterStandingStill state;
  bool isInterruptable = false;
};

}  // namespace Assets::Scripts::Model::Characters::CharacterStates
