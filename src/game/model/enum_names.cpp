/*
 * Turns enumeration values into text by searching a member table from the front, and copies such a
 * table into name and number pairs for registration.
 */
#include "game/model/enum_names.hpp"

namespace Assets::Scripts::Model {

std::string EnumMemberName(const std::vector<EnumMember>& members, std::int32_t value) {
  for (const auto& m : members)
    if (m.value == value) return std::string(m.name);
  return std::to_string(value);
}

std::string EnumFlagsName(const std::vector<EnumMember>& members, std::int32_t value) {
  // An exact match comes first, so a zero member or one that covers several bits prints under its
  // own name.
  for (const auto& m : members)
    if (m.value == value) return std::string(m.name);
  if (value == 0) return "0";
  std::string out;
  // Bits not yet claimed by a member. With members 1, 2, 4 and 8, the value 3 ends at 0, while 17
  // leaves 16 and prints as "17".
  std::int32_t rest = value;
  for (const auto& m : members) {
    // A zero member would pass the mask test for every value, hence the first check.
    if (m.value != 0 && (value & m.value) == m.value) {
      if (!out.empty()) out += ", ";
      out += m.name;
      rest &= ~m.value;
    }
  }
  if (rest != 0) return std::to_string(value);
  return out;
}

std::vector<std::pair<std::string, std::int64_t>> EnumRegistryValues(const std::vector<EnumMember>& members) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  out.reserve(members.size());
  for (const auto& m : members) out.emplace_back(std::string(m.name), m.value);
  return out;
}

}  // namespace Assets::Scripts::Model
