#pragma once
// A tunable bounce for a motion that interrupts another: built like
// CustomBounceIn, it follows the in-curve below p = 0.5 and the out-curve of
// the same stored shape from 0.5. Both halves read the plain progress, so
// the curve steps at 0.5 (for ease(): from about 0.4898 to about 0.5102);
// the step is kept, as the elevators move with it.

#include <memory>

#include "tween/easing/custom_bounce_shape.hpp"
#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class CustomBounceInOut : public Ease {
 public:
  CustomBounceInOut(double p1, double p2, double p3, double g1, double g2, double g3);

  // Built from (0, 0.15, 0.3, 0, 0.026, 0.1).
  static const std::shared_ptr<CustomBounceInOut>& ease();

  static double CalculateBounceGain(double pa, double pb, double gain) {
    return CustomBounceShape::CalculateBounceGain(pa, pb, gain);
  }

  double getRatio(double p) const override;

 private:
  CustomBounceShape _shape;
};

}  // namespace Tweening::Easing
