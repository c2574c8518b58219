/*
 * Mirrors its parameters into a shape once, then reads that shape for each ratio.
 */
#include "tween/easing/custom_bounce_in.hpp"

namespace Tweening::Easing {

CustomBounceIn::CustomBounceIn(double p1, double p2, double p3, double g1, double g2, double g3)
    : _shape(CustomBounceShape::MirroredIn(p1, p2, p3, g1, g2, g3)) {}

const std::shared_ptr<CustomBounceIn>& CustomBounceIn::ease() {
  // The p1 of 0 becomes P3 = 1, leaving an empty last arc that InRatio skips for p in 0..1.
  static const std::shared_ptr<CustomBounceIn> instance = std::make_shared<CustomBounceIn>(0, 0.15, 0.3, 0, 0.026, 0.1);
  return instance;
}

double CustomBounceIn::getRatio(double p) const {
  return _shape.InRatio(p);
}

}  // namespace Tweening::Easing
