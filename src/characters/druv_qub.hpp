/*
 * Declares the grouped form whose weight ORs both members' bits, so SharesBit matches either.
 */
#pragma once
// Druv on Qub (weight 6).

#include "characters/grouped_character.hpp"

class DruvQub : public GroupedCharacter {
 public:
  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Druv | Weights::Qub; }

 protected:
  void setupSkillResponses() override;
};
