#include "tween/easing/sine_out.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
// pi/2, the quarter turn of the sine curves.
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

const std::shared_ptr<SineOut>& SineOut::ease() {
  static const std::shared_ptr<SineOut> instance = std::make_shared<SineOut>();
  return instance;
}

double SineOut::getRatio(double p) const { return std::sin(p * kHalfPi); }

}  // namespace Tweening::Easing
