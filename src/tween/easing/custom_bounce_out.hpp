#pragma once
// A tunable bounce-out: rises as a parabola to 1 at p1, then dips below 1
// by g1, g2 and g3 in the arcs p1..p2, p2..p3 and p3..1.

#include <memory>

#include "tween/easing/custom_bounce_shape.hpp"
#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class CustomBounceOut : public Ease {
 public:
  CustomBounceOut(double p1, double p2, double p3, double g1, double g2, double g3);

  // Built from (0.7, 0.85, 1, 0.1, 0.026, 0).
  static const std::shared_ptr<CustomBounceOut>& ease();

  static double CalculateBounceGain(double pa, double pb, double gain) {
    return CustomBounceShape::CalculateBounceGain(pa, pb, gain);
  }

  double getRatio(double p) const override;

 private:
  CustomBounceShape _shape;
};

}  // namespace Tweening::Easing
