/*
 * Derives all three bounce curves from the one piecewise parabola in BounceOut::Curve, so a change
 * there alters every one of them. The in-curve flips its time and value, and the in-out curve
 * joins a flipped and a plain copy at half scale. The curves hold no state, and each accessor
 * shares one object built on its first call.
 */
#include "tween/easing/bounce.hpp"

namespace Tweening::Easing {

const std::shared_ptr<BounceOut>& BounceOut::ease() {
  static const std::shared_ptr<BounceOut> instance = std::make_shared<BounceOut>();
  return instance;
}

double BounceOut::getRatio(double p) const { return Curve(p); }

double BounceOut::Curve(double x) {
  // 2.75 squared, which makes the first parabola reach 1 at x = 1/2.75.
  constexpr double k = 7.5625;
  if (x < 1.0 / 2.75) {
    return k * x * x;
  }
  if (x < 2.0 / 2.75) {
    // Centred between the breakpoints: at either edge y is 0.5/2.75 in size, k * y * y is 0.25,
    // and 0.75 + 0.25 meets the neighbouring pieces at 1. The later arcs close the same way with
    // 0.0625 and 0.015625.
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

const std::shared_ptr<BounceIn>& BounceIn::ease() {
  static const std::shared_ptr<BounceIn> instance = std::make_shared<BounceIn>();
  return instance;
}

double BounceIn::getRatio(double p) const { return 1.0 - BounceOut::Curve(1.0 - p); }

const std::shared_ptr<BounceInOut>& BounceInOut::ease() {
  static const std::shared_ptr<BounceInOut> instance = std::make_shared<BounceInOut>();
  return instance;
}

double BounceInOut::getRatio(double p) const {
  if (p < 0.5) {
    // Runs from 1 down to 0 as p nears 0.5, where both halves meet at 0.5; p = 0.25 gives a = 0.5
    // and a ratio of about 0.117.
    const double a = 1.0 - p * 2.0;
    return (1.0 - BounceOut::Curve(a)) * 0.5;
  }
  const double a = p * 2.0 - 1.0;
  return BounceOut::Curve(a) * 0.5 + 0.5;
}

const std::shared_ptr<BounceOut>& Bounce::easeOut() {
  static const std::shared_ptr<BounceOut> instance = std::make_shared<BounceOut>();
  return instance;
}
const std::shared_ptr<BounceIn>& Bounce::easeIn() {
  static const std::shared_ptr<BounceIn> instance = std::make_shared<BounceIn>();
  return instance;
}
const std::shared_ptr<BounceInOut>& Bounce::easeInOut() {
  static const std::shared_ptr<BounceInOut> instance = std::make_shared<BounceInOut>();
  return instance;
}

}  // namespace Tweening::Easing
