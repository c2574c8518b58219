/*
 * Computes the sine curves from p alone, with no stored shape. Each ease() and each Sine function
 * keeps its own static instance, created on first use and shared by later callers.
 */
#include "tween/easing/sine.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
constexpr double kPi = 3.141592653589793;
// pi/2, the quarter turn of the sine curves.
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

const std::shared_ptr<SineIn>& SineIn::ease() {
  static const std::shared_ptr<SineIn> instance = std::make_shared<SineIn>();
  return instance;
}

// The cosine is flat at 0, which gives the slow start: p = 0.5 yields about 0.293.
double SineIn::getRatio(double p) const { return 1.0 - std::cos(p * kHalfPi); }

const std::shared_ptr<SineOut>& SineOut::ease() {
  static const std::shared_ptr<SineOut> instance = std::make_shared<SineOut>();
  return instance;
}

// The sine is steepest at 0 and flat at a quarter turn, so p = 0.5 is already at about 0.707.
double SineOut::getRatio(double p) const { return std::sin(p * kHalfPi); }

const std::shared_ptr<SineInOut>& SineInOut::ease() {
  static const std::shared_ptr<SineInOut> instance = std::make_shared<SineInOut>();
  return instance;
}

// A half turn takes the cosine from 1 to -1; subtracting 1 and scaling by -0.5 maps that to 0 to
// 1.
double SineInOut::getRatio(double p) const { return -0.5 * (std::cos(kPi * p) - 1.0); }

// Objects of their own, distinct from SineOut::ease() and the others.
const std::shared_ptr<SineOut>& Sine::easeOut() {
  static const std::shared_ptr<SineOut> instance = std::make_shared<SineOut>();
  return instance;
}
const std::shared_ptr<SineIn>& Sine::easeIn() {
  static const std::shared_ptr<SineIn> instance = std::make_shared<SineIn>();
  return instance;
}
const std::shared_ptr<SineInOut>& Sine::easeInOut() {
  static const std::shared_ptr<SineInOut> instance = std::make_shared<SineInOut>();
  return instance;
}

}  // namespace Tweening::Easing
