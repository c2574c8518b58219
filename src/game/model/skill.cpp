/*
 * Name table of the skills, used for registration and for printing a value.
 */
#include "game/model/skill.hpp"

namespace Assets::Scripts::Model {

const std::vector<EnumMember>& SkillMembers() {
  static const std::vector<EnumMember> members = {
      {"Nothing", 0},
      {"ClimbDruv", 1},
      {"ClimbQub", 2},
      {"ClimbDruvQub", 3},
      {"Ungroup", 4},
      {"Swallow", 5},
      {"Spit", 6},
      {"KickFatQub", 7},
      {"GimmeAHand", 8},
  };
  return members;
}

// Matches the whole number, not bits: 5 is "Swallow", not ClimbDruv and Ungroup together.
std::string ToString(Skill value) { return EnumMemberName(SkillMembers(), static_cast<std::int32_t>(value)); }

}  // namespace Assets::Scripts::Model
