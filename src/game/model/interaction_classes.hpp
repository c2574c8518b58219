#pragma once
// The kinds of things a character can walk to and operate. Which character
// may operate which kind is the characters' decision.

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/enum_flags.hpp"
#include "game/model/enum_names.hpp"

namespace Assets::Scripts::Model {

enum class InteractionClasses : std::int32_t {
  HandSwitch = 1,
  Ladder = 2,
  Crate = 4,
  Switch = 8,
};

template <>
struct IsFlagEnum<InteractionClasses> : std::true_type {};

// The members in declaration order.
const std::vector<EnumMember>& InteractionClassesMembers();
// The member names joined by ", " ("HandSwitch, Ladder"), as a flag set prints.
std::string ToString(InteractionClasses value);

}  // namespace Assets::Scripts::Model
