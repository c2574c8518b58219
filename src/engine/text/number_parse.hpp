#pragma once
// Text to numbers and flags by .NET's rules in the invariant culture:
//  - integers (Int32/Int64.Parse, NumberStyles.Integer): white space around,
//    one leading '+' or '-', decimal digits only;
//  - floating point (Double/Single.Parse, NumberStyles.Float | AllowThousands):
//    white space around, a leading sign, digits with ',' group separators
//    after the first digit, a '.' point, an exponent, and the invariant
//    symbols "Infinity" and "NaN" in any letter case ("\u221E" is no
//    invariant symbol and does not read); values beyond the range become
//    infinite;
//  - numbers take .NET's number white space around them (U+0009..U+000D and
//    U+0020, not the other Unicode spaces) and trailing NULs;
//  - flags (Boolean.Parse): "True" or "False" in any letter case, with any
//    Unicode white space and NULs around (U+00A0 and U+3000 included).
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
// What String.Trim takes off UTF-8 text: every character .NET counts as
// white space (Char.IsWhiteSpace: U+0009..U+000D, U+0020, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000), and NULs
// too when asked.
std::string_view TrimWhiteSpace(std::string_view text, bool andNul = false);

}  // namespace engine::text
