#pragma once
// Bounce ease-out: falls onto the end and bounces three times, each bounce
// smaller, coming to rest exactly at 1.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class BounceOut : public Ease {
 public:
  BounceOut() = default;

  static const std::shared_ptr<BounceOut>& ease();

  double getRatio(double p) const override;

  // The bounce itself, shared by the in and in-out curves: a parabola up to
  // 1 at 1/2.75, then three arcs dipping to 0.75, 0.9375 and 0.984375.
  static double Curve(double x);
};

}  // namespace Tweening::Easing
