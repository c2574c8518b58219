/*
 * Checks time spans and dates, both counted in ticks of 100 nanoseconds. Spans are parsed from and
 * written to a text of days, hours, minutes, seconds and fraction. Dates convert to and from a
 * 64-bit binary form, which keeps the kind in the top two bits and the ticks in the rest, and to
 * and from system clock time points. Input out of range gives no value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/text/date_time.hpp"
#include "engine/text/time_span.hpp"

namespace engine::text {
namespace {

using namespace std::chrono_literals;

TEST(ParseTimeSpan, InvariantForms) {
  struct Case {
    const char* text;
    std::optional<Ticks> expected;
  };
  // A lone number is days, and two numbers are hours and minutes. Three are hours, minutes and
  // seconds unless the first is 24 or more: 30:05:10 is 30 days, 5 hours and 10 minutes, and
  // 24:30:00 fails because 30 then stands for hours. A fraction counts as if filled to seven
  // digits, so .05 is 500000 ticks. The last case has too many days for a 64-bit tick count.
  const Case cases[] = {
      {"2.00:00:00", std::chrono::hours(48)},
      {"01:30:00", 90min},
      {"1:2:3", 1h + 2min + 3s},
      {"05:10", 5h + 10min},
      {"3", std::chrono::hours(72)},
      {" 1.02:03:04.5 ", std::chrono::hours(26) + 3min + 4s + 500ms},
      {"00:00:00.1234567", Ticks(1234567)},
      {"1:02:03:04", std::chrono::hours(26) + 3min + 4s},
      {"-1.00:00:00", -std::chrono::hours(24)},
      {"0:00:00", Ticks(0)},
      // Three numbers that are no time of day are days, hours, minutes.
      {"24:00:00", std::chrono::hours(24 * 24)},
      {"30:00:00", std::chrono::hours(30 * 24)},
      {"30:05:10", std::chrono::hours(30 * 24 + 5) + 10min},
      {"-24:00:00", -std::chrono::hours(24 * 24)},
      {"24:30:00", std::nullopt},
      {"24:00", std::nullopt},
      {"24:00:00.5", std::nullopt},
      {"1:24:00:00", std::nullopt},
      {"1.24:00:00", std::nullopt},
      // Leading zeros in any component.
      {"001:002:003", 1h + 2min + 3s},
      {"0002.003:004", std::chrono::hours(51) + 4min},
      {"00:00:00.05", Ticks(500000)},
      // White space as String.Trim takes it off.
      {"\u00A02.00:00:00\u3000", std::chrono::hours(48)},
      {"\t01:30:00\u2029", 90min},
      {"\u200B01:30:00", std::nullopt},  // a zero-width space is none
      {"00:60:00", std::nullopt},
      {"00:00:60", std::nullopt},
      {"00:00:00.12345678", std::nullopt},
      {"1.2", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1:2:3:4:5", std::nullopt},
      {"99999999.00:00:00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTimeSpan(c.text), c.expected) << '"' << c.text << '"';
}

TEST(FormatTimeSpan, ConstantFormat) {
  // Days appear only when there are some, and the fraction only when it isn't zero, then with all
  // seven digits.
  EXPECT_EQ(FormatTimeSpan(std::chrono::hours(48)), "2.00:00:00");
  EXPECT_EQ(FormatTimeSpan(90min), "01:30:00");
  EXPECT_EQ(FormatTimeSpan(500ms), "00:00:00.5000000");
  // One minus covers the whole span; the parts after it are written as positive numbers.
  EXPECT_EQ(FormatTimeSpan(-(std::chrono::hours(24) + 1s)), "-1.00:00:01");
  // This span has a part of every kind, 1.10:17:36.7890123, so the round trip would show a loss in
  // any of them.
  EXPECT_EQ(ParseTimeSpan(FormatTimeSpan(Ticks(1234567890123))), Ticks(1234567890123));
}

TEST(DateTime, BinaryFormOfUtc) {
  // 2020-01-01 00:00 UTC.
  DateTime t{637134336000000000, DateTimeKind::Utc};
  EXPECT_EQ(t.ToBinary(), 637134336000000000 | (std::int64_t{1} << 62));
  EXPECT_EQ(DateTime::FromBinary(t.ToBinary()), t);

  DateTime now = DateTime::UtcNow();
  std::int64_t binary = now.ToBinary();
  // Shifting a signed value copies its top bit downwards; the mask leaves just the two kind bits,
  // and 1 is UTC.
  EXPECT_EQ((binary >> 62) & 3, 1);
  EXPECT_EQ(DateTime::FromBinary(binary), now);
}

TEST(DateTime, TimePointsAndTheUnixEpoch) {
  DateTime epoch = DateTime::FromTimePoint(std::chrono::system_clock::time_point{});
  EXPECT_EQ(epoch.ticks, DateTime::kUnixEpochTicks);
  auto t = std::chrono::system_clock::time_point{} + std::chrono::seconds(1577836800);
  // 1577836800 seconds times 10,000,000 ticks is 15,778,368,000,000,000, the distance of this
  // count from the epoch's.
  EXPECT_EQ(DateTime::FromTimePoint(t).ticks, 637134336000000000);
  EXPECT_EQ(DateTime::FromTimePoint(t).ToTimePoint(), t);
}

TEST(DateTime, ALocalInstantJustBeforeTheFirstDayComesBackADayLater) {
  constexpr std::int64_t kLocal = std::int64_t{2} << 62;
  constexpr std::int64_t kTicksPerHour = 36'000'000'000;
  constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
  struct Case {
    std::int64_t binary;
    std::optional<DateTime> expected;
  };
  // A local instant before the first day has negative ticks, which wrap to just under 2^62 in the
  // 62 bits kept for them. Reading adds a day: one hour before the start comes back as 23:00 on
  // the first day. The small value 5 returns unchanged, with no day added.
  const Case cases[] = {
      // One hour before 0001-01-01 00:00, stored wrapped below the ceiling.
      {kLocal | ((std::int64_t{1} << 62) - kTicksPerHour), DateTime{kTicksPerDay - kTicksPerHour, DateTimeKind::Local}},
      // The earliest that still wraps: a whole day before.
      {kLocal | ((std::int64_t{1} << 62) - kTicksPerDay + 1), DateTime{1, DateTimeKind::Local}},
      {kLocal | 5, DateTime{5, DateTimeKind::Local}},
      // Further below is not a date at all.
      {kLocal | ((std::int64_t{1} << 62) - kTicksPerDay - 1), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::FromBinary(c.binary), c.expected) << c.binary;
}

TEST(DateTime, BinaryOutsideTheRangeIsRefused) {
  // With no kind bits set, the number is taken as plain ticks, here one past the last valid date.
  EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1));
  // The parentheses are needed because the preprocessor would split the macro's arguments at the
  // comma inside the braces.
  EXPECT_EQ(DateTime::FromBinary(42), (DateTime{42, DateTimeKind::Unspecified}));
}

}  // namespace
}  // namespace engine::text
