#pragma once
// Text to numbers and flags by .NET's rules in the invariant culture:
//  - integers (Int32/Int64.Parse, NumberStyles.Integer): white space around,
//    one leading '+' or '-', decimal digits only;
//  - floating point (Double/Single.Parse, NumberStyles.Float | AllowThousands):
//    white space around, a leading sign, digits with ',' group separators
//    after the first digit, a '.' point, an exponent, "Infinity", "NaN" and
//    "\u221E" in any letter case; values beyond the range become infinite;
//  - flags (Boolean.Parse): "True" or "False" in any letter case, white space
//    around.
// None for text that does not read (or an integer out of range).

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::text {

std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

// .NET's white space for number parsing: U+0009..U+000D and U+0020.
bool IsNumberWhite(char c);
std::string_view TrimNumberWhite(std::string_view text);

}  // namespace engine::text
