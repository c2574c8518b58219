#pragma once
// The wall clock as the tween tickers count it: 100-nanosecond units since
// 0001-01-01 (UTC), as a double.

namespace Tweening::Core {

class Time {
 public:
  Time() = delete;
  static double Ticks();
};

}  // namespace Tweening::Core
