#pragma once
// The three numbers that shape an elastic curve: amplitude, period and the
// phase that makes the curve start from (or end on) its rest value.

namespace Tweening::Easing {

struct ElasticShape {
  double amplitude;
  double period;
  // asin(1 / amplitude) * period / 2pi.
  double phase;

  // An amplitude below 1 in size (or not a number) has no phase that puts
  // the curve on its rest value: asin(1 / amplitude) is not a number and
  // every ratio would be too. Such an amplitude is taken as 1.
  static ElasticShape Of(double amplitude, double period);
};

}  // namespace Tweening::Easing
