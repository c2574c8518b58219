#pragma once
// Which character, or which group of characters: a grouped form's weight is
// the OR of its members (Tuxa on Druv is 3, all three 7). A weight is
// identity and heaviness at once: look-ups ask for the first character whose
// weight contains the given bits (HasFlags), scales compare sums.

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/enum_flags.hpp"
#include "game/model/enum_names.hpp"

namespace Assets::Scripts::Model {

enum class Weights : std::int32_t {
  Tuxa = 1,
  Druv = 2,
  Qub = 4,
  FatQub = 8,
};

template <>
struct IsFlagEnum<Weights> : std::true_type {};

// The members in declaration order.
const std::vector<EnumMember>& WeightsMembers();
// The member names joined by ", " ("Tuxa, Druv"), as a flag set prints.
std::string ToString(Weights value);

}  // namespace Assets::Scripts::Model
