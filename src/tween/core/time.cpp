/*
 * Shifts the system clock's count from the Unix epoch to year 1.
 */
#include "tween/core/time.hpp"

#include <chrono>
#include <cstdint>

namespace Tweening::Core {

double Time::Ticks() {
  // 100 ns units from 0001-01-01 to the Unix epoch.
  constexpr std::int64_t kEpochTicks = 621355968000000000LL;
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto hundredNs = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch);
  // At this size neighbouring doubles are 128 units apart, so readings step by 12.8 microseconds.
  return static_cast<double>(kEpochTicks + hundredNs.count());
}

}  // namespace Tweening::Core
