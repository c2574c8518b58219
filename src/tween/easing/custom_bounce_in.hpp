#pragma once
// A tunable bounce-in, parameters in its own time order: bumps above 0 of
// heights g1, g2 and g3 ending at p1, p2 and p3, then a rise to 1. Stored
// as the mirrored bounce-out. CustomBounceIn(1, 1, 1, 1, 1, 1) is the
// parabola 4p(1 - p), the characters' jump arc; at p = 1 exactly it is
// not a number (0 times infinity), which its callers read as 0.

#include <memory>

#include "tween/easing/custom_bounce_shape.hpp"
#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class CustomBounceIn : public Ease {
 public:
  CustomBounceIn(double p1, double p2, double p3, double g1, double g2, double g3);

  // Built from (0, 0.15, 0.3, 0, 0.026, 0.1).
  static const std::shared_ptr<CustomBounceIn>& ease();

  static double CalculateBounceGain(double pa, double pb, double gain) {
    return CustomBounceShape::CalculateBounceGain(pa, pb, gain);
  }

  double getRatio(double p) const override;

 private:
  CustomBounceShape _shape;
};

}  // namespace Tweening::Easing
