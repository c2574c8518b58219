#pragma once
// Tuxa (weight 1): the lightest. She climbs onto the others, works hand
// switches and ladders, is launched by Druv's kick and gives Druv a leg-up.

#include "characters/character.hpp"

class Druv;

class Tuxa : public Character {
 public:
  // Set by give-a-hand zones: she may give a leg-up here, jumping that way.
  bool CanGiveAHand = false;
  float GimmmeAHandDirection = 1;

  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Tuxa; }

  bool HandleKnownInteract(IInteract& interact) override;
  void HandleHandSwitchInteract(IInteract& interact);
  virtual void HandleLadderInteract(IInteract& ladder, bool pushState);
  // The launch of a kick: a jump from `from` to 30 units past `to`.
  void HandleLaunch(engine::Vector3 from, engine::Vector3 to);
  void StandToGiveAHand(Druv& druv);
  void ActivateSkillButton(Skill skill) override;

 protected:
  void setupSkillResponses() override;
};
