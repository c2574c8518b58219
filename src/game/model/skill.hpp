#pragma once
// The skills a character can be asked to perform through its skill buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/enum_names.hpp"

namespace Assets::Scripts::Model {

enum class Skill : std::int32_t {
  Nothing = 0,
  ClimbDruv = 1,
  ClimbQub = 2,
  ClimbDruvQub = 3,
  Ungroup = 4,
  Swallow = 5,
  Spit = 6,
  KickFatQub = 7,
  GimmeAHand = 8,
};

// The members in declaration order.
const std::vector<EnumMember>& SkillMembers();
// The member's name ("Nothing"), or the number for a value that names none.
std::string ToString(Skill value);

}  // namespace Assets::Scripts::Model
