#pragma once
// FatQub (weight 8): Qub holding a swallowed character. It spits it out
// again and is kicked by Druv to launch what it holds.

#include "characters/character.hpp"

class FatQub : public Character {
 public:
  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::FatQub; }

  Character* SwallowedChar() const { return swallowedChar.get(); }
  void SetSwallowedChar(Character* character) { swallowedChar = engine::RefTo(character); }
  // The signed distance of a kick launch (set by launch zones); a change
  // raises SkillSetChanged.
  float LaunchDistance() const { return launchDistance; }
  void SetLaunchDistance(float value);
  void Reset();
  bool Ungrouping() const override;
  void ActivateSkillButton(Skill skill) override;
  // Faces the way the kick will launch it (the sign of LaunchDistance) and
  // waits for Druv's kick.
  void StandToBeKicked(Character& kicker) override;

 protected:
  void setupSkillResponses() override;

 private:
  engine::Ref<Character> swallowedChar;
  float launchDistance = 0;
};
