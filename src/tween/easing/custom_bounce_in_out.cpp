/*
 * Keeps one mirrored shape and picks which way to read it from the progress.
 */
#include "tween/easing/custom_bounce_in_out.hpp"

namespace Tweening::Easing {

CustomBounceInOut::CustomBounceInOut(double p1, double p2, double p3, double g1, double g2, double g3)
    : _shape(CustomBounceShape::MirroredIn(p1, p2, p3, g1, g2, g3)) {}

const std::shared_ptr<CustomBounceInOut>& CustomBounceInOut::ease() {
  static const std::shared_ptr<CustomBounceInOut> instance = std::make_shared<CustomBounceInOut>(0, 0.15, 0.3, 0, 0.026, 0.1);
  return instance;
}

double CustomBounceInOut::getRatio(double p) const {
  // With the default shape p = 0.25 gives about 0.089 and p = 0.75 about 0.911, each from the
  // first arc.
  return p < 0.5 ? _shape.InRatio(p) : _shape.OutRatio(p);
}

}  // namespace Tweening::Easing
