#include "tween/easing/sine_in.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
// pi/2, the quarter turn of the sine curves.
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

const std::shared_ptr<SineIn>& SineIn::ease() {
  static const std::shared_ptr<SineIn> instance = std::make_shared<SineIn>();
  return instance;
}

double SineIn::getRatio(double p) const { return 1.0 - std::cos(p * kHalfPi); }

}  // namespace Tweening::Easing
