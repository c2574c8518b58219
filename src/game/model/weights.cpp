/*
 * Name table of the character weights, with printing that splits a group into its members: 7 gives
 * "Tuxa, Druv, Qub".
 */
#include "game/model/weights.hpp"

namespace Assets::Scripts::Model {

const std::vector<EnumMember>& WeightsMembers() {
  static const std::vector<EnumMember> members = {
      {"Tuxa", 1},
      {"Druv", 2},
      {"Qub", 4},
      {"FatQub", 8},
  };
  return members;
}

std::string ToString(Weights value) { return EnumFlagsName(WeightsMembers(), static_cast<std::int32_t>(value)); }

}  // namespace Assets::Scripts::Model
