/*
 * Declares a grouped form that joins two members' weight bits: 1 | 4 = 5.
 */
#pragma once
// Tuxa on Qub (weight 5).

#include "characters/grouped_character.hpp"

class TuxaQub : public GroupedCharacter {
 public:
  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Tuxa | Weights::Qub; }

 protected:
  void setupSkillResponses() override;
};
