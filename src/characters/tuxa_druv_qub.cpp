/*
 * Offers only Ungroup, its button keyed to the group's whole weight, not a member's.
 */
#include "characters/tuxa_druv_qub.hpp"

const std::vector<Character::Skill>& TuxaDruvQub::Skills() const {
  static const std::vector<Skill> skills{Skill::Ungroup};
  return skills;
}
void TuxaDruvQub::setupSkillResponses() { AddSkillResponse(Skill::Ungroup, "UngroupButton", {Weight()}); }
