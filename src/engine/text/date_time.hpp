#pragma once
// A date-time as .NET holds it: 100-nanosecond ticks since 0001-01-01 00:00
// and a kind. ToBinary packs the ticks into the low 62 bits and the kind into
// the top two (UTC is 01, so bit 62 is set), the form in which the game keeps
// instants in its preferences.

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine::text {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  bool operator==(const DateTime&) const = default;

  static DateTime UtcNow();
  // A point on the system clock (UTC), truncated to whole ticks.
  static DateTime FromTimePoint(std::chrono::system_clock::time_point t);
  std::chrono::system_clock::time_point ToTimePoint() const;

  // Only UTC and unspecified instants are written as they are; a local kind
  // is treated as already holding the UTC instant (the game writes UTC only).
  std::int64_t ToBinary() const;
  // None for ticks outside 0001-01-01 .. 9999-12-31. A local-kind value
  // reads with a local offset of 0; one that falls just before 0001-01-01
  // (negative ticks, stored wrapped) comes back one day later, as .NET
  // gives it.
  static std::optional<DateTime> FromBinary(std::int64_t binary);
};

}  // namespace engine::text
