#pragma once
// Elastic ease-in-out: winds up around the start, springs across, rings down onto the end.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class ElasticInOut : public Ease {
 public:
  ElasticInOut(double amplitude, double period);

  // A new curve with this amplitude and period.
  static std::shared_ptr<ElasticInOut> config(double amplitude, double period);
  // Amplitude 1, period 0.3.
  static const std::shared_ptr<ElasticInOut>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
