/*
 * Name table of the parameter types, used for registration and for printing: 3 gives "Float", 5
 * gives "5".
 */
#include "game/model/parameter_types.hpp"

namespace Assets::Scripts::Model {

const std::vector<EnumMember>& ParameterTypesMembers() {
  // A new enumerator needs a row here too, or it prints as a number and is not registered.
  static const std::vector<EnumMember> members = {
      {"None", 0},
      {"String", 1},
      {"Bool", 2},
      {"Float", 3},
      {"Int", 4},
  };
  return members;
}

std::string ToString(ParameterTypes value) { return EnumMemberName(ParameterTypesMembers(), static_cast<std::int32_t>(value)); }

}  // namespace Assets::Scripts::Model
