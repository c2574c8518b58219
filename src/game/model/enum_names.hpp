#pragma once
// The member names of an enumeration, in declaration order: one table serves
// the scene data (registration by name) and the code that needs a member's
// name (configuration keys such as "Candy_Lollypop").

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Assets::Scripts::Model {

struct EnumMember {
  std::string_view name;
  std::int32_t value;
};

// The member's name for a value that is a member, else the number as text
// (as an enumeration value prints when it names no member).
std::string EnumMemberName(const std::vector<EnumMember>& members, std::int32_t value);
// A flag set's members joined by ", " in declaration order ("Tuxa, Druv"),
// as a bit-set enumeration prints; a value with bits that name no member,
// or 0 without a zero member, prints as the number.
std::string EnumFlagsName(const std::vector<EnumMember>& members, std::int32_t value);

// The table in the form the type registry takes.
std::vector<std::pair<std::string, std::int64_t>> EnumRegistryValues(const std::vector<EnumMember>& members);

}  // namespace Assets::Scripts::Model
