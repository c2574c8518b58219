#pragma once
// Qub (weight 4): carries the others, swallows crates and Tuxa.

#include "characters/character.hpp"

class Qub : public Character {
 public:
  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Qub; }

  bool HandleKnownInteract(IInteract& interact) override;
  void HandleCrateInteract(IInteract& interact);
  void Swallow(Character& target) override;

 protected:
  void setupSkillResponses() override;
};
