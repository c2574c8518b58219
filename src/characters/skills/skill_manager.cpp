/*
 * Holds the level's skill switches and passes changes on: SetEnabled updates a row, may raise
 * SkillChanged, and then has the characters controller bring its buttons up to date.
 */
#include "characters/skills/skill_manager.hpp"

#include <algorithm>

#include "characters/characters_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"

namespace {

using Skill = Assets::Scripts::Model::Skill;

// The first match wins, so a later duplicate row is neither read nor changed. Being a template, it
// serves both the const and the writing caller.
template <class Rows>
auto FirstRow(Rows& rows, Skill skill) {
  return std::find_if(rows.begin(), rows.end(), [skill](const auto& row) { return row.Skill == skill; });
}

}  // namespace

bool SkillManager::IsEnabled(Skill skill) const {
  auto row = FirstRow(skills, skill);
  // A skill without a row counts as disabled.
  return row != skills.end() && row->Enabled;
}

void SkillManager::SetEnabled(Skill skill, bool value) {
  auto row = FirstRow(skills, skill);
  if (row == skills.end()) {
    skills.push_back({skill, value});
  } else if (row->Enabled != value) {
    row->Enabled = value;
    // The row is written first, so a handler that calls IsEnabled already sees the new value.
    SkillChanged.Invoke(skill, value);
  }
  RefreshButtons();
}

void SkillManager::RefreshButtons() {
  using Assets::Scripts::Managers::ControllerManager;
  using Assets::Scripts::Managers::Managers;
  // The registry is built by the level's characters controller; without it
  // there is no controller whose buttons could be refreshed.
  CharactersController* controller =
      Managers::IsInitialized() ? Managers::Get<ControllerManager>().Characters<CharactersController>() : nullptr;
  if (!controller) {
    engine::log::Warning("{}: no characters controller: the skill buttons were not refreshed", gameObject().Path());
    return;
  }
  controller->OnCharacterSkillSetChanged();
}
