/*
 * Joins two half-size copies of BounceOut::Curve, the first one flipped.
 */
#include "tween/easing/bounce_in_out.hpp"

#include "tween/easing/bounce_out.hpp"

namespace Tweening::Easing {

const std::shared_ptr<BounceInOut>& BounceInOut::ease() {
  static const std::shared_ptr<BounceInOut> instance = std::make_shared<BounceInOut>();
  return instance;
}

double BounceInOut::getRatio(double p) const {
  if (p < 0.5) {
    // Time runs backwards here: p = 0.25 gives a = 0.5 and a ratio of about 0.117; both halves
    // meet at 0.5.
    const double a = 1.0 - p * 2.0;
    return (1.0 - BounceOut::Curve(a)) * 0.5;
  }
  const double a = p * 2.0 - 1.0;
  return BounceOut::Curve(a) * 0.5 + 0.5;
}

}  // namespace Tweening::Easing
