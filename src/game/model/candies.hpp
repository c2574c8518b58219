#pragma once
// The candy kinds: the high nibble is the world (1 to 3), the low nibble the
// candy's slot in that world (1 or 2). A candy's points are configured under
// "Candy_" followed by the member's name.

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/enum_names.hpp"

namespace Assets::Scripts::Model {

enum class Candies : std::int32_t {
  Lollypop = 17,
  GummyBear = 18,
  Banana = 33,
  CupCake = 34,
  Strawberry = 49,
  Cake = 50,
};

// The members in declaration order.
const std::vector<EnumMember>& CandiesMembers();
// The member's name ("Lollypop"), or the number for a value that names none.
std::string ToString(Candies value);

}  // namespace Assets::Scripts::Model
