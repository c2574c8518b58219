/*
 * Computes the back ratios from the progress alone and hands out shared curve objects. Each
 * accessor builds its object on the first call in a function-local static and returns the same one
 * from then on. The ratio methods only read the overshoot, so one object can serve many tweens at
 * once.
 */
#include "tween/easing/back.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

BackIn::BackIn(float overshoot) : _overshoot(overshoot) {}

const std::shared_ptr<BackIn>& BackIn::ease() {
  static const std::shared_ptr<BackIn> instance = std::make_shared<BackIn>(1.70158f);
  return instance;
}

double BackIn::getRatio(double p) const {
  const float s1 = _overshoot + 1.0f;
  // Negative until p reaches overshoot / (overshoot + 1), about 0.63 for 1.70158; p = 0.5 gives
  // about -0.088.
  return p * p * (static_cast<double>(s1) * p - static_cast<double>(_overshoot));
}

BackOut::BackOut(float overshoot) : _overshoot(overshoot) {}

const std::shared_ptr<SineOut>& BackOut::ease() {
  static const std::shared_ptr<SineOut> instance = std::make_shared<SineOut>();
  return instance;
}

double BackOut::getRatio(double p) const {
  const float s1 = _overshoot + 1.0f;
  const double q = 1.0 - p;
  // BackIn mirrored in time and value, 1 - in(1 - p), so p = 0.5 gives about 1.088.
  return 1.0 - q * q * (q * static_cast<double>(s1) - static_cast<double>(_overshoot));
}

const std::shared_ptr<SineInOut>& BackInOut::ease() {
  static const std::shared_ptr<SineInOut> instance = std::make_shared<SineInOut>();
  return instance;
}

double BackInOut::getRatio(double p) const { return -0.5 * (std::cos(kPi * p) - 1.0); }

// A different object and class from what BackOut::ease() returns, so the two are not
// interchangeable.
const std::shared_ptr<BackOut>& Back::easeOut() {
  static const std::shared_ptr<BackOut> instance = std::make_shared<BackOut>(1.70158f);
  return instance;
}
const std::shared_ptr<BackIn>& Back::easeIn() {
  static const std::shared_ptr<BackIn> instance = std::make_shared<BackIn>(1.70158f);
  return instance;
}
const std::shared_ptr<BackInOut>& Back::easeInOut() {
  static const std::shared_ptr<BackInOut> instance = std::make_shared<BackInOut>();
  return instance;
}

}  // namespace Tweening::Easing
