#pragma once
// The level's table of enabled skills, as the characters controller reads
// it. The level's skill manager implements it; the controller takes the
// first component implementing it on "Controllers/SkillManager" when it is
// created, so it needs neither the manager's header nor its library.
//
// A level without one offers no skill at all: no skill button ever shows.

#include "game/model/skill.hpp"

class ISkillTable {
 public:
  virtual ~ISkillTable() = default;

  // Whether the level lets the characters use the skill.
  virtual bool IsEnabled(Assets::Scripts::Model::Skill skill) const = 0;
};
