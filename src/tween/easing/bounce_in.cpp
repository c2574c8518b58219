/*
 * Gets its ratio from BounceOut::Curve, so the shape is changed there and not here.
 */
#include "tween/easing/bounce_in.hpp"

#include "tween/easing/bounce_out.hpp"

namespace Tweening::Easing {

const std::shared_ptr<BounceIn>& BounceIn::ease() {
  static const std::shared_ptr<BounceIn> instance = std::make_shared<BounceIn>();
  return instance;
}

// Time and value are both flipped, so p = 0 gives 1 - Curve(1) = 0.
double BounceIn::getRatio(double p) const { return 1.0 - BounceOut::Curve(1.0 - p); }

}  // namespace Tweening::Easing
