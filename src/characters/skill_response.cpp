#include "characters/skill_response.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"

bool SkillResponse::RespondTo(Assets::Scripts::Model::Weights weight) const {
  return std::find(ResponseList.begin(), ResponseList.end(), weight) != ResponseList.end();
}

void SkillResponse::SetSkillButtonActive(bool show, std::optional<bool> disabled) {
  if (auto* button = SkillButton.get(); button && button->activeSelf() != show) {
    // Activation may run the button's layout; its place is kept as it was.
    engine::Vector3 local = button->transform().localPosition();
    button->transform().SetLocalPosition(engine::Vector3::zero());
    button->SetActive(show);
    button->transform().SetLocalPosition(local);
  }
  if (disabled) ButtonEnabled = !*disabled;
}

bool SkillResponse::IsShown() const {
  auto* button = SkillButton.get();
  return button && button->activeSelf();
}
