/*
 * Lists Ungroup and ClimbQub as skills, but sets up a button for Ungroup alone.
 */
#include "characters/tuxa_druv.hpp"

const std::vector<Character::Skill>& TuxaDruv::Skills() const {
  static const std::vector<Skill> skills{Skill::Ungroup, Skill::ClimbQub};
  return skills;
}
void TuxaDruv::setupSkillResponses() { AddSkillResponse(Skill::Ungroup, "UngroupButton", {Weight()}); }
