/*
 * Holds the piecewise parabola that the bounce-in and in-out curves also evaluate.
 */
#include "tween/easing/bounce_out.hpp"

namespace Tweening::Easing {

const std::shared_ptr<BounceOut>& BounceOut::ease() {
  static const std::shared_ptr<BounceOut> instance = std::make_shared<BounceOut>();
  return instance;
}

double BounceOut::getRatio(double p) const { return Curve(p); }

double BounceOut::Curve(double x) {
  // 2.75 squared, so the first piece reaches 1 at x = 1/2.75.
  constexpr double k = 7.5625;
  if (x < 1.0 / 2.75) {
    return k * x * x;
  }
  if (x < 2.0 / 2.75) {
    // At both edges k * y * y is 0.25, which added to 0.75 joins the neighbouring pieces at 1.
    const double y = x - 1.5 / 2.75;
    return k * y * y + 0.75;
  }
  if (x < 2.5 / 2.75) {
    const double y = x - 2.25 / 2.75;
    return k * y * y + 0.9375;
  }
  const double y = x - 2.625 / 2.75;
  return k * y * y + 0.984375;
}

}  // namespace Tweening::Easing
