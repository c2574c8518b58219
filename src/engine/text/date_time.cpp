#include "engine/text/date_time.hpp"

namespace engine::text {
namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kTicksCeiling = 0x4000'0000'0000'0000ull;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

}  // namespace

DateTime DateTime::UtcNow() { return FromTimePoint(std::chrono::system_clock::now()); }

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point t) {
  auto since_epoch = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
      t.time_since_epoch());
  return DateTime{kUnixEpochTicks + since_epoch.count(), DateTimeKind::Utc};
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
  std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>> since_epoch(ticks - kUnixEpochTicks);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch));
}

std::int64_t DateTime::ToBinary() const {
  auto kind_bits = static_cast<std::uint64_t>(kind) << 62;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kind_bits);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
  auto bits = static_cast<std::uint64_t>(binary);
  std::uint64_t kind_bits = bits >> 62;
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  DateTimeKind kind = DateTimeKind::Unspecified;
  if (kind_bits == 1) {
    kind = DateTimeKind::Utc;
  } else if (kind_bits >= 2) {
    // Local instants are stored as UTC ticks, wrapped below zero near 0001.
    // Read back as local time (the game's local offset is 0), a time before
    // 0001-01-01 wraps round to the same time of the first day, as .NET
    // does so that such values still compare as times of day.
    kind = DateTimeKind::Local;
    if (ticks > static_cast<std::int64_t>(kTicksCeiling) - kTicksPerDay) ticks -= static_cast<std::int64_t>(kTicksCeiling);
    if (ticks < 0) ticks += kTicksPerDay;
  }
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime{ticks, kind};
}

}  // namespace engine::text
