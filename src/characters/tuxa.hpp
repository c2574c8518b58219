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
  // `ladder` must also be an ILadder (its two ends). Tapped (no pushState):
  // she walks to its foot and, when it can be climbed, climbs from the end
  // she stands at. Found walking past an end (pushState): when it can be
  // climbed, the climb is pushed below a walk to the foot, and her walk
  // goes on from the far end.
  virtual void HandleLadderInteract(IInteract& ladder, bool pushState);
  // The launch of a kick: a jump from `from` to 30 units past `to`.
  void HandleLaunch(engine::Vector3 from, engine::Vector3 to);
  void StandToGiveAHand(Druv& druv);
  void ActivateSkillButton(Skill skill) override;

 protected:
  void setupSkillResponses() override;
};
