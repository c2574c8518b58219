#pragma once
// Which button of a character answers a skill, and to which selected
// weights. The button itself (its enabled look, its collider) belongs to the
// skill buttons; this record only shows and hides the button object and
// keeps the enabled state asked of it.

#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/model/weights.hpp"

struct SkillResponse {
  SkillResponse() = default;
  SkillResponse(engine::Ref<engine::GameObject> button, std::vector<Assets::Scripts::Model::Weights> responses)
      : SkillButton(std::move(button)), ResponseList(std::move(responses)) {}

  engine::Ref<engine::GameObject> SkillButton;
  std::vector<Assets::Scripts::Model::Weights> ResponseList;
  // The enabled state last asked for (buttons start enabled).
  bool ButtonEnabled = true;

  bool RespondTo(Assets::Scripts::Model::Weights weight) const;
  // Shows or hides the button without moving it; with `disabled` given the
  // button's enabled state becomes its negation.
  void SetSkillButtonActive(bool show, std::optional<bool> disabled = std::nullopt);
  bool IsShown() const;
};
