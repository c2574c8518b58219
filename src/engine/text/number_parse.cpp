/*
 * Turns text into integers, floating-point values and flags, returning nothing when the text does
 * not fit the grammar. The numeric parsers first go through TrimForParse, then check the sign and
 * grammar themselves and leave the digits to std::from_chars, which must consume everything.
 * Floating-point text is first rewritten by CleanFloat into a form from_chars accepts, and
 * DecimalMagnitude settles out-of-range results as zero or infinity. Flags are trimmed with the
 * wider Unicode white space set instead. Trimming only narrows the caller's view, so the trimmed
 * views live no longer than the text passed in.
 */
#include "engine/text/number_parse.hpp"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "engine/text/utf8.hpp"

namespace engine::text {
namespace {

// Folds ASCII letters only; other bytes, UTF-8 sequences included, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Trailing NUL characters are accepted by .NET's parsers.
std::string_view TrimForParse(std::string_view s) {
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  // NULs go first, then white space, so "5 \0" reads as 5, while in "5\0 " the NUL survives the
  // trim and the number is rejected.
  return TrimNumberWhite(s);
}

// Validates the Float | AllowThousands grammar and returns the text that
// std::from_chars reads (group separators and a '+' removed).
std::optional<std::string> CleanFloat(std::string_view s) {
  // Holds the rewritten number: "+1,234.5E+6" becomes "1234.5e6".
  std::string out;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    // Only a minus is copied, because from_chars does not accept a leading plus.
    if (s[i] == '-') out.push_back('-');
    ++i;
  }
  // Set by a digit on either side of the point, so "5." and ".5" pass but "." does not. It also
  // keeps a comma from coming before the first digit.
  bool digits = false;
  while (i < s.size()) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      out.push_back(c);
      digits = true;
    } else if (c == ',' && digits) {
      // a group separator: .NET does not check the group sizes
    } else {
      break;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    out.push_back('.');
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      out.push_back(s[i]);
      digits = true;
      ++i;
    }
  }
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      if (s[j] == '-') exponent.push_back('-');
      ++j;
    }
    std::size_t first = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent.push_back(s[j++]);
    if (j == first) return std::nullopt;  // "1e" and "1e+" do not read
    out += exponent;
    i = j;
  }
  // Leftover text rejects the whole number, such as the comma in "1.2,3", since separators are
  // taken only before the point.
  if (i != s.size()) return std::nullopt;
  return out;
}

// Roughly the power of ten of a cleaned number ("0.001" -3, "12e5" 7), with
// saturation, enough to tell an overflow from an underflow.
std::int64_t DecimalMagnitude(std::string_view clean) {
  std::int64_t position = 0;  // digits before the point, after leading zeros
  bool seen_nonzero = false;
  bool after_point = false;
  std::size_t i = 0;
  for (; i < clean.size() && clean[i] != 'e'; ++i) {
    char c = clean[i];
    if (c == '-') continue;
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (!seen_nonzero) {
      if (c == '0') {
        // Zeros between the point and the first nonzero digit count downwards: "0.05e-400" gives
        // -1 here and -401 once the exponent is added.
        if (after_point) --position;
        continue;
      }
      seen_nonzero = true;
    }
    if (!after_point) ++position;
  }
  std::int64_t exponent = 0;
  bool negative_exponent = false;
  // Steps over the 'e'. Without an exponent, i already equals the size and the loop does not run.
  for (++i; i < clean.size(); ++i) {
    if (clean[i] == '-') {
      negative_exponent = true;
      continue;
    }
    // Further digits are ignored once the exponent has reached a billion, so it stays below ten
    // billion and cannot overflow however long the text is.
    if (exponent < 1'000'000'000) exponent = exponent * 10 + (clean[i] - '0');
  }
  return position + (negative_exponent ? -exponent : exponent);
}

// The symbols are tested before CleanFloat, which would reject them for having no digits. The sign
// is split off only for that test; CleanFloat gets the text with its sign still on.
template <class F>
std::optional<F> ParseFloating(std::string_view text) {
  std::string_view s = TrimForParse(text);
  if (s.empty()) return std::nullopt;
  std::string_view body = s;
  bool negative = false;
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "Infinity")) {
    return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  }
  // The sign has no effect here: "-NaN" gives the same quiet NaN as "NaN".
  if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<F>::quiet_NaN();

  std::optional<std::string> clean = CleanFloat(s);
  if (!clean) return std::nullopt;
  F value{};
  const char* first = clean->data();
  const char* last = first + clean->size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone here: decide between overflow and
    // underflow from the exponent's sign.
    bool tiny = DecimalMagnitude(*clean) < 0;
    bool neg = clean->front() == '-';
    // An underflow keeps its sign, so "-1e-400" becomes negative zero.
    if (tiny) return neg ? -F(0) : F(0);
    return neg ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  }
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

}  // namespace

bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

namespace {

bool IsWhiteCodePoint(char32_t c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The length of the white space character (or NUL) at the start, 0 if none.
std::size_t WhiteAtFront(std::string_view s, bool andNul) {
  // Empty text gives 0, which ends the trimming loops and keeps DecodeUtf8 from being called with
  // nothing to read.
  if (s.empty()) return 0;
  if (andNul && s[0] == '\0') return 1;
  const Utf8Character c = DecodeUtf8(s, 0);
  return IsWhiteCodePoint(c.code) ? c.length : 0;
}

// The same at the end: the last character starts at the last byte that is
// not a continuation byte.
std::size_t WhiteAtBack(std::string_view s, bool andNul) {
  std::size_t start = s.size();
  // Looks back over at most four bytes, the longest UTF-8 encoding of one character.
  for (std::size_t i = 0; i < 4 && start > 0; ++i) {
    --start;
    if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
  }
  std::size_t n = WhiteAtFront(s.substr(start), andNul);
  // The white character must fill the whole tail. If stray continuation bytes follow it, the
  // lengths differ and nothing is trimmed.
  return n == s.size() - start ? n : 0;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view s, bool andNul) {
  while (std::size_t n = WhiteAtFront(s, andNul)) s.remove_prefix(n);
  while (std::size_t n = WhiteAtBack(s, andNul)) s.remove_suffix(n);
  return s;
}

std::string_view TrimNumberWhite(std::string_view s) {
  while (!s.empty() && IsNumberWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberWhite(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::string_view s = TrimForParse(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A digit must follow the sign directly, which rejects a lone sign, "+-5" and "- 5".
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  // Read unsigned because the magnitude of the lowest value, 2^63, does not fit a signed 64-bit
  // integer.
  std::uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    // For "-9223372036854775808" the magnitude is kMax + 1; it is returned as the minimum
    // directly, since casting and negating it would not work in the signed type.
    return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

// Reads at 64 bits and then checks the range, so "2147483648" is rejected rather than wrapped,
// while "-2147483648" reads.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::optional<std::int64_t> v = ParseInteger(text);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*v);
}

std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  // NULs and white space are taken off in any mixture here, unlike in TrimForParse, where the NULs
  // must come last.
  std::string_view s = TrimWhiteSpace(text, true);
  if (EqualsIgnoreCase(s, "True")) return true;
  if (EqualsIgnoreCase(s, "False")) return false;
  return std::nullopt;
}

}  // namespace engine::text
