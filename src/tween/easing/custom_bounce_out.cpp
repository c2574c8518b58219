/*
 * Builds its arc factors once in the constructor and only reads them afterwards.
 */
#include "tween/easing/custom_bounce_out.hpp"

namespace Tweening::Easing {

CustomBounceOut::CustomBounceOut(double p1, double p2, double p3, double g1, double g2, double g3)
    : _shape(CustomBounceShape::Out(p1, p2, p3, g1, g2, g3)) {}

const std::shared_ptr<CustomBounceOut>& CustomBounceOut::ease() {
  static const std::shared_ptr<CustomBounceOut> instance = std::make_shared<CustomBounceOut>(0.7, 0.85, 1, 0.1, 0.026, 0);
  return instance;
}

double CustomBounceOut::getRatio(double p) const {
  // With the default shape p = 0.35 gives 0.25 on the rise, and p = 0.775 gives 0.9, the bottom of
  // the first dip.
  return _shape.OutRatio(p);
}

}  // namespace Tweening::Easing
