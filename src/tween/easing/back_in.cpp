/*
 * Computes a cubic ease-in from the progress and a fixed overshoot.
 */
#include "tween/easing/back_in.hpp"

namespace Tweening::Easing {

BackIn::BackIn(float overshoot) : _overshoot(overshoot) {}

const std::shared_ptr<BackIn>& BackIn::ease() {
  static const std::shared_ptr<BackIn> instance = std::make_shared<BackIn>(1.70158f);
  return instance;
}

double BackIn::getRatio(double p) const {
  const float s1 = _overshoot + 1.0f;
  // The bracket changes sign at overshoot / (overshoot + 1), about 0.63 by default, which ends the
  // dip.
  return p * p * (static_cast<double>(s1) * p - static_cast<double>(_overshoot));
}

}  // namespace Tweening::Easing
