#pragma once
// Which button of a character answers a skill, and to which selected
// weights. It shows and hides the button object (without moving it) and
// passes the enabled state asked of it on to the button.

#include <optional>
#include <vector>

#include "characters/skills/character_button_base.hpp"
#include "engine/core/ref.hpp"
#include "game/model/weights.hpp"

namespace engine {
class Sprite;
}

struct SkillResponse {
  SkillResponse() = default;
  // Takes the button's sprite now.
  SkillResponse(engine::Ref<CharacterButtonBase> button, std::vector<Assets::Scripts::Model::Weights> responses);

  engine::Ref<CharacterButtonBase> SkillButton;
  std::vector<Assets::Scripts::Model::Weights> ResponseList;
  engine::Ref<engine::Sprite> Sprite;

  bool RespondTo(Assets::Scripts::Model::Weights weight) const;
  // Shows or hides the button without moving it; with `disabled` given the
  // button's enabled state becomes its negation.
  void SetSkillButtonActive(bool show, std::optional<bool> disabled = std::nullopt);
  bool IsShown() const;
  // The button's enabled state (false without a button).
  bool ButtonEnabled() const;
};
