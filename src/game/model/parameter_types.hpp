#pragma once
// Which of a command parameter's value slots is in use.

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/enum_names.hpp"

namespace Assets::Scripts::Model {

enum class ParameterTypes : std::int32_t {
  None = 0,
  String = 1,
  Bool = 2,
  Float = 3,
  Int = 4,
};

// The members in declaration order.
const std::vector<EnumMember>& ParameterTypesMembers();
// The member's name ("None"), or the number for a value that names none.
std::string ToString(ParameterTypes value);

}  // namespace Assets::Scripts::Model
