/*
 * Leaves the pair one skill, Ungroup; unlike Tuxa on Druv, it lists no climb.
 */
#include "characters/tuxa_qub.hpp"

const std::vector<Character::Skill>& TuxaQub::Skills() const {
  static const std::vector<Skill> skills{Skill::Ungroup};
  return skills;
}
void TuxaQub::setupSkillResponses() { AddSkillResponse(Skill::Ungroup, "UngroupButton", {Weight()}); }
