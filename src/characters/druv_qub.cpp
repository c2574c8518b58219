/*
 * Offers the form's own split on one button and a climb by Tuxa on another.
 */
#include "characters/druv_qub.hpp"

const std::vector<Character::Skill>& DruvQub::Skills() const {
  static const std::vector<Skill> skills{Skill::Ungroup};
  return skills;
}
void DruvQub::setupSkillResponses() {
  AddSkillResponse(Skill::Ungroup, "UngroupButton", {Weight()});
  AddSkillResponse(Skill::ClimbDruvQub, "GroupButton", {Weights::Tuxa});
}
