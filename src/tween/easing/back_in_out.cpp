/*
 * Follows half a cosine wave, with no state of its own.
 */
#include "tween/easing/back_in_out.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

const std::shared_ptr<SineInOut>& BackInOut::ease() {
  static const std::shared_ptr<SineInOut> instance = std::make_shared<SineInOut>();
  return instance;
}

// The cosine runs from 1 to -1, so p = 0.25 gives about 0.146.
double BackInOut::getRatio(double p) const { return -0.5 * (std::cos(kPi * p) - 1.0); }

}  // namespace Tweening::Easing
