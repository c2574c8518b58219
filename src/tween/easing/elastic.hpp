#pragma once
// The elastic curves. ElasticIn winds up in growing swings around the
// start, then springs to the end; ElasticOut shoots past the end and rings
// down onto it; ElasticInOut winds up around the start, springs across and
// rings down onto the end. Elastic names the three under the family's
// names, each with amplitude 1 and period 0.3.
//
// ElasticOut at p = 1 is 1 + 2^-10 sin(...), not exactly 1 (and so on for
// the others at their ends); a tween still ends on its end values because
// it never asks a curve at its two ends.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

// The three numbers that shape an elastic curve: amplitude, period and the
// phase that makes the curve start from (or end on) its rest value.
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

class ElasticIn : public Ease {
 public:
  ElasticIn(double amplitude, double period);

  // A new curve with this amplitude and period.
  static std::shared_ptr<ElasticIn> config(double amplitude, double period);
  // Amplitude 1, period 0.3.
  static const std::shared_ptr<ElasticIn>& ease();

  double getRatio(double p) const override;
};

class ElasticOut : public Ease {
 public:
  ElasticOut(double amplitude, double period);

  // A new curve with this amplitude and period.
  static std::shared_ptr<ElasticOut> config(double amplitude, double period);
  // Amplitude 1, period 0.3.
  static const std::shared_ptr<ElasticOut>& ease();

  double getRatio(double p) const override;
};

class ElasticInOut : public Ease {
 public:
  ElasticInOut(double amplitude, double period);

  // A new curve with this amplitude and period.
  static std::shared_ptr<ElasticInOut> config(double amplitude, double period);
  // Amplitude 1, period 0.3.
  static const std::shared_ptr<ElasticInOut>& ease();

  double getRatio(double p) const override;
};

class Elastic {
 public:
  Elastic() = delete;

  static const std::shared_ptr<ElasticOut>& easeOut();
  static const std::shared_ptr<ElasticIn>& easeIn();
  static const std::shared_ptr<ElasticInOut>& easeInOut();
};

}  // namespace Tweening::Easing
