#pragma once
// The level's table of enabled skills (the object "SkillManager" under
// "Controllers"). Every level has one: the characters controller offers a
// selected character's skill only when this table enables it, so a level
// whose table lacks a skill never shows that skill's buttons.
//
// Only the first row of a skill counts, for reading and for SetEnabled; a
// skill without a row is disabled. Nothing in the game's code calls
// SetEnabled: it is there for level data to drive (a tutorial opening a
// skill, say), and it refreshes the buttons at once.

#include <vector>

#include "characters/i_skill_table.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "game/model/skill.hpp"

class SkillManager : public engine::Behaviour, public ISkillTable {
 public:
  using Skill = Assets::Scripts::Model::Skill;

  // One row of the table (level data).
  struct SkillConfig {
    Assets::Scripts::Model::Skill Skill = Assets::Scripts::Model::Skill::Nothing;
    bool Enabled = false;
  };

  // --- level data ---------------------------------------------------------------
  std::vector<SkillConfig> skills;

  // (skill, new value): a row's Enabled changed through SetEnabled.
  engine::Event<Skill, bool> SkillChanged;

  bool IsEnabled(Skill skill) const override;
  // A skill without a row gets one (skill, value), silently; a first row
  // whose Enabled differs takes the value and SkillChanged is raised. In
  // every case the characters controller refreshes the buttons.
  void SetEnabled(Skill skill, bool value);

 private:
  void RefreshButtons();
};
