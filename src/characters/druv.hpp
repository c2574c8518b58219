#pragma once
// Druv (weight 2): jumps across jump zones, kicks FatQub, takes a leg-up
// from Tuxa and jumps out of an opened jail.

#include "characters/character.hpp"
#include "engine/core/transform.hpp"

class Tuxa;

class Druv : public Character {
 public:
  // Level data: a command run on every selection of Druv (a tutorial hint).
  engine::Ref<engine::Transform> TargetCommand;
  // Raised on every jump across a jump zone that Druv takes (not one his
  // busy state refused).
  engine::Event<> Jumped;

  const std::vector<Skill>& Skills() const override;
  Weights Weight() const override { return Weights::Druv; }

  virtual void HandleJump(engine::Vector3 from, engine::Vector3 to);
  void Select() override;
  void HandleJailRelease() override;
  void Kick(Character& target) override;
  void GimmeAHand(Tuxa& tuxa);

 protected:
  void setupSkillResponses() override;

 private:
  // Where Druv stands to kick or take a leg-up from `partner`.
  engine::Vector3 BesidePartner(Character& partner);
};
