/*
 * Matches selected weights against a list and drives the linked button's visibility and enabled
 * state. The button may be gone at any call, so each method that uses it fetches it anew and then
 * does nothing or answers false.
 */
#include "characters/skill_response.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"

SkillResponse::SkillResponse(engine::Ref<CharacterButtonBase> button,
                             std::vector<Assets::Scripts::Model::Weights> responses)
    : SkillButton(std::move(button)), ResponseList(std::move(responses)) {
  if (auto* b = SkillButton.get()) Sprite = engine::RefTo(b->Sprite());
}

// The match is on the whole value, not on bits: a list of Tuxa and Druv does not answer the
// combined Tuxa | Druv, which needs its own entry.
bool SkillResponse::RespondTo(Assets::Scripts::Model::Weights weight) const {
  return std::find(ResponseList.begin(), ResponseList.end(), weight) != ResponseList.end();
}

void SkillResponse::SetSkillButtonActive(bool show, std::optional<bool> disabled) {
  auto* button = SkillButton.get();
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  if (object.activeSelf() != show) {
    // Activation may run the button's layout; its place is kept as it was.
    engine::Vector3 local = object.transform().localPosition();
    object.transform().SetLocalPosition(engine::Vector3::zero());
    object.SetActive(show);
    object.transform().SetLocalPosition(local);
  }
  // This stands outside the visibility test, so a button that is already shown can still change
  // between enabled and disabled.
  if (disabled) button->SetIsEnabled(!*disabled);
}

bool SkillResponse::IsShown() const {
  auto* button = SkillButton.get();
  return button && button->gameObject().activeSelf();
}

bool SkillResponse::ButtonEnabled() const {
  auto* button = SkillButton.get();
  return button && button->IsEnabled();
}
