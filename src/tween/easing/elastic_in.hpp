#pragma once
// Elastic ease-in: winds up in growing swings around the start, then springs to the end.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class ElasticIn : public Ease {
 public:
  ElasticIn(double amplitude, double period);

  // A new curve with this amplitude and period.
  static std::shared_ptr<ElasticIn> config(double amplitude, double period);
  // Amplitude 1, period 0.3.
  static const std::shared_ptr<ElasticIn>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
