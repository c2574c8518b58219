/*
 * Pairs each interaction kind with its bit and prints combinations through that table: 3 gives
 * "HandSwitch, Ladder", 16 gives "16".
 */
#include "game/model/interaction_classes.hpp"

namespace Assets::Scripts::Model {

const std::vector<EnumMember>& InteractionClassesMembers() {
  static const std::vector<EnumMember> members = {
      {"HandSwitch", 1},
      {"Ladder", 2},
      {"Crate", 4},
      {"Switch", 8},
  };
  return members;
}

std::string ToString(InteractionClasses value) { return EnumFlagsName(InteractionClassesMembers(), static_cast<std::int32_t>(value)); }

}  // namespace Assets::Scripts::Model
