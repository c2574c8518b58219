/*
 * Converts between time span text and a signed count of ticks. Parsing strips the sign, splits off
 * days and fraction, and checks the remaining colon-separated numbers before adding everything up
 * as a positive count that is negated last. Formatting works the other way, dividing an unsigned
 * magnitude into days, hours, minutes, seconds and leftover ticks. Both rely on the same tick
 * constants, in which one tick is 100 nanoseconds.
 */
#include "engine/text/time_span.hpp"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "engine/text/number_parse.hpp"

namespace engine::text {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// The division rounds down, so this many whole days fit, with room for only part of another day.
constexpr std::int64_t kMaxDays = std::numeric_limits<std::int64_t>::max() / kTicksPerDay;  // 10675199

// Reads a component: decimal digits, any number of leading zeros ("001"),
// the value below 2^28 as .NET's reader takes it.
std::optional<std::int64_t> Number(std::string_view s) {
  // Rejects the empty pieces that Split yields for text such as "1::2" or "1:".
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Checked after each digit, so v stays small enough that the next multiplication cannot
    // overflow.
    if (v >= 0x10000000) return std::nullopt;
  }
  return v;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the last character so that the final piece is also stored; empty text gives
  // one empty piece.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::optional<Ticks> ParseTimeSpan(std::string_view text) {
  std::string_view s = TrimWhiteSpace(text);
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;

  std::int64_t days = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  std::int64_t fraction = 0;  // ticks

  std::size_t first_colon = s.find(':');
  if (first_colon == std::string_view::npos) {
    // A lone number of days.
    std::optional<std::int64_t> d = Number(s);
    if (!d) return std::nullopt;
    days = *d;
  } else {
    std::string_view head = s;
    std::size_t dot = s.find('.');
    // A point before the first colon ends the days, as in "1.02:03:04"; in "02:03:04.5" the point
    // comes later and belongs to the seconds.
    if (dot != std::string_view::npos && dot < first_colon) {
      std::optional<std::int64_t> d = Number(s.substr(0, dot));
      if (!d) return std::nullopt;
      days = *d;
      head = s.substr(dot + 1);
    }
    // The seconds may carry a fraction after a point.
    std::string_view fraction_text;
    std::size_t last_colon = head.rfind(':');
    std::size_t frac_dot = head.find('.', last_colon);
    if (frac_dot != std::string_view::npos) {
      fraction_text = head.substr(frac_dot + 1);
      head = head.substr(0, frac_dot);
      if (fraction_text.empty() || fraction_text.size() > 7) return std::nullopt;
      std::optional<std::int64_t> f = Number(fraction_text);
      if (!f) return std::nullopt;
      fraction = *f;
      // Scales the digits to seven places, which makes them ticks: "5" becomes 5000000, half a
      // second.
      for (std::size_t i = fraction_text.size(); i < 7; ++i) fraction *= 10;
    }
    std::vector<std::string_view> parts = Split(head, ':');
    // The two views start at the same address unless a day prefix was cut off above; cutting the
    // fraction off the end does not move the start.
    bool has_days = head.data() != s.data();
    // Four numbers put the days first, so "1:02:03:04" means the same as "1.02:03:04".
    if (parts.size() == 4 && !has_days) {
      has_days = true;
      std::optional<std::int64_t> d = Number(parts[0]);
      if (!d) return std::nullopt;
      days = *d;
      parts.erase(parts.begin());
    }
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    if (parts.size() == 2 && !fraction_text.empty()) return std::nullopt;  // "hh:mm.f" is not a form
    std::optional<std::int64_t> n0 = Number(parts[0]);
    std::optional<std::int64_t> n1 = Number(parts[1]);
    // With two numbers, "hh:mm", the seconds are zero.
    std::optional<std::int64_t> n2 = parts.size() == 3 ? Number(parts[2]) : std::optional<std::int64_t>(0);
    if (!n0 || !n1 || !n2) return std::nullopt;
    if (*n0 <= 23 && *n1 <= 59 && *n2 <= 59) {
      hours = *n0;
      minutes = *n1;
      seconds = *n2;
    } else if (parts.size() == 3 && !has_days && fraction_text.empty() && *n1 <= 23 && *n2 <= 59) {
      // Three numbers that are no time of day read as days, hours and
      // minutes, as .NET reads them: "24:00:00" is 24 days.
      days = *n0;
      hours = *n1;
      minutes = *n2;
    } else {
      return std::nullopt;
    }
  }
  // Must come before the multiplication below, since Number lets through day counts up to
  // 268435455, whose ticks would overflow.
  if (days > kMaxDays) return std::nullopt;
  // Days at the limit plus the rest may still overflow.
  std::int64_t rest = hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
  // Compares against the remaining room instead of adding first, because the sum itself could
  // overflow.
  if (days == kMaxDays && rest > std::numeric_limits<std::int64_t>::max() - days * kTicksPerDay) return std::nullopt;
  std::int64_t ticks = days * kTicksPerDay + rest;
  return Ticks(negative ? -ticks : ticks);
}

std::string FormatTimeSpan(Ticks span) {
  std::int64_t ticks = span.count();
  std::string out;
  // The most negative span has no positive twin; format its parts directly.
  std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  if (ticks < 0) out.push_back('-');
  // The magnitude is unsigned, so these divisions also hold for the most negative span, whose size
  // is 2^63.
  std::uint64_t days = magnitude / kTicksPerDay;
  std::uint64_t rem = magnitude % kTicksPerDay;
  std::uint64_t hours = rem / kTicksPerHour;
  rem %= kTicksPerHour;
  std::uint64_t minutes = rem / kTicksPerMinute;
  rem %= kTicksPerMinute;
  std::uint64_t seconds = rem / kTicksPerSecond;
  std::uint64_t fraction = rem % kTicksPerSecond;
  // Days appear only when there are some, and without padding, while hours, minutes and seconds
  // are always written with two digits.
  if (days > 0) out += fmt::format("{}.", days);
  out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  // Padded to seven digits so the place value survives: 15000000 ticks give "00:00:01.5000000",
  // and a single tick ends in ".0000001".
  if (fraction > 0) out += fmt::format(".{:07}", fraction);
  return out;
}

}  // namespace engine::text
