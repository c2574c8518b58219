#pragma once
// Time spans as .NET's TimeSpan writes and reads them: 100-nanosecond ticks,
// the constant form "[-][d.]hh:mm:ss[.fffffff]" ("2.00:00:00" is two days)
// and TimeSpan.Parse's invariant forms: "d", "hh:mm", "hh:mm:ss",
// "d.hh:mm[:ss[.f...]]" and "d:hh:mm:ss[.f...]". Components may carry
// leading zeros ("001:002:003"); three numbers that are no time of day are
// days, hours and minutes ("24:00:00" and "30:00:00" are 24 and 30 days).
// Unicode white space around is ignored, as String.Trim drops it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace engine::text {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::optional<Ticks> ParseTimeSpan(std::string_view text);

// TimeSpan.ToString() ("c"): "2.00:00:00", "01:30:00", "00:00:00.5000000".
std::string FormatTimeSpan(Ticks span);

}  // namespace engine::text
