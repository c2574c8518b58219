/*
 * Declares a grouped form whose weight is the bitwise union of its members: 1 | 2 = 3.
 */
#pragma once
// Tuxa on Druv (weight 3).

#include "characters/grouped_character.hpp"

class TuxaDruv : public GroupedCharacter {
 public:
  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Tuxa | Weights::Druv; }

 protected:
  void setupSkillResponses() override;
};
