/*
 * Holds the name table of the candy values and prints a value by exact look-up in it: 33 gives
 * "Banana", 19 gives "19".
 */
#include "game/model/candies.hpp"

namespace Assets::Scripts::Model {

const std::vector<EnumMember>& CandiesMembers() {
  static const std::vector<EnumMember> members = {
      {"Lollypop", 17},
      {"GummyBear", 18},
      {"Banana", 33},
      {"CupCake", 34},
      {"Strawberry", 49},
      {"Cake", 50},
  };
  return members;
}

std::string ToString(Candies value) { return EnumMemberName(CandiesMembers(), static_cast<std::int32_t>(value)); }

}  // namespace Assets::Scripts::Model
