/*
 * Declares the grouped form whose weight unites all three members' bits: 1 | 2 | 4 = 7.
 */
#pragma once
// All three (weight 7).

#include "characters/grouped_character.hpp"

class TuxaDruvQub : public GroupedCharacter {
 public:
  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Tuxa | Weights::Druv | Weights::Qub; }

 protected:
  void setupSkillResponses() override;
};
