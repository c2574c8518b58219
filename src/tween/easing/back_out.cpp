/*
 * Computes a cubic ease-out by running the back ease-in shape backwards from the end.
 */
#include "tween/easing/back_out.hpp"

namespace Tweening::Easing {

BackOut::BackOut(float overshoot) : _overshoot(overshoot) {}

const std::shared_ptr<SineOut>& BackOut::ease() {
  static const std::shared_ptr<SineOut> instance = std::make_shared<SineOut>();
  return instance;
}

double BackOut::getRatio(double p) const {
  const float s1 = _overshoot + 1.0f;
  const double q = 1.0 - p;
  // With q the time left, p = 0.5 at overshoot 1.70158 gives about 1.088.
  return 1.0 - q * q * (q * static_cast<double>(s1) - static_cast<double>(_overshoot));
}

}  // namespace Tweening::Easing
