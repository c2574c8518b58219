#pragma once
// Elastic ease-out: shoots past the end and rings down onto it. At p = 1
// it is 1 + 2^-10 sin(...), not exactly 1; a tween still ends on its end
// values because it never asks a curve at its two ends.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class ElasticOut : public Ease {
 public:
  ElasticOut(double amplitude, double period);

  // A new curve with this amplitude and period.
  static std::shared_ptr<ElasticOut> config(double amplitude, double period);
  // Amplitude 1, period 0.3.
  static const std::shared_ptr<ElasticOut>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
