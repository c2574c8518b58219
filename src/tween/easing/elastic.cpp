/*
 * Computes the elastic curves as a sine wave under a power-of-two envelope. Each constructor
 * passes its arguments through ElasticShape::Of and keeps the result in _p1 to _p3, which getRatio
 * only reads, so one curve can serve many tweens. The ease() and Elastic functions return shared
 * instances, while config builds a new one per call.
 */
#include "tween/easing/elastic.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
constexpr double k2Pi = 6.283185307179586;
}  // namespace

ElasticShape ElasticShape::Of(double amplitude, double period) {
  // The test is negated so that NaN, for which >= is false, is replaced too; -2 passes and keeps
  // its sign.
  if (!(std::abs(amplitude) >= 1.0)) amplitude = 1.0;
  // Amplitude 1 and period 0.3 give a quarter turn, so phase 0.075; amplitude 2 gives a twelfth of
  // a turn, 0.025.
  return ElasticShape{amplitude, period, std::asin(1.0 / amplitude) * period / k2Pi};
}

ElasticIn::ElasticIn(double amplitude, double period) {
  const ElasticShape shape = ElasticShape::Of(amplitude, period);
  _p1 = shape.amplitude;
  _p2 = shape.period;
  _p3 = shape.phase;
}

std::shared_ptr<ElasticIn> ElasticIn::config(double amplitude, double period) {
  return std::make_shared<ElasticIn>(amplitude, period);
}

const std::shared_ptr<ElasticIn>& ElasticIn::ease() {
  static const std::shared_ptr<ElasticIn> instance = std::make_shared<ElasticIn>(1.0, 0.3);
  return instance;
}

double ElasticIn::getRatio(double p) const {
  // At p = 1 the power is 1 and the sine is -1 / _p1, so the amplitude cancels and the ratio is 1.
  return -(_p1 * std::pow(2.0, 10.0 * (p - 1.0)) * std::sin((p - 1.0 - _p3) * k2Pi / _p2));
}

ElasticOut::ElasticOut(double amplitude, double period) {
  const ElasticShape shape = ElasticShape::Of(amplitude, period);
  _p1 = shape.amplitude;
  _p2 = shape.period;
  _p3 = shape.phase;
}

std::shared_ptr<ElasticOut> ElasticOut::config(double amplitude, double period) {
  return std::make_shared<ElasticOut>(amplitude, period);
}

const std::shared_ptr<ElasticOut>& ElasticOut::ease() {
  static const std::shared_ptr<ElasticOut> instance = std::make_shared<ElasticOut>(1.0, 0.3);
  return instance;
}

double ElasticOut::getRatio(double p) const {
  // At p = 0 the product is -1 for the same reason, and the added 1 brings the start to 0.
  return _p1 * std::pow(2.0, -10.0 * p) * std::sin((p - _p3) * k2Pi / _p2) + 1.0;
}

ElasticInOut::ElasticInOut(double amplitude, double period) {
  const ElasticShape shape = ElasticShape::Of(amplitude, period);
  _p1 = shape.amplitude;
  _p2 = shape.period;
  _p3 = shape.phase;
}

std::shared_ptr<ElasticInOut> ElasticInOut::config(double amplitude, double period) {
  return std::make_shared<ElasticInOut>(amplitude, period);
}

const std::shared_ptr<ElasticInOut>& ElasticInOut::ease() {
  static const std::shared_ptr<ElasticInOut> instance = std::make_shared<ElasticInOut>(1.0, 0.3);
  return instance;
}

double ElasticInOut::getRatio(double p) const {
  // q runs from -1 to 1 and is 0 at the midpoint, where both branches meet at 0.5.
  const double q = p * 2.0 - 1.0;
  if (p * 2.0 < 1.0) {
    return -0.5 * (_p1 * std::pow(2.0, 10.0 * q) * std::sin((q - _p3) * k2Pi / _p2));
  }
  return _p1 * std::pow(2.0, -10.0 * q) * std::sin((q - _p3) * k2Pi / _p2) * 0.5 + 1.0;
}

const std::shared_ptr<ElasticOut>& Elastic::easeOut() {
  // A separate object from ElasticOut::ease(): the same curve, but the pointers compare unequal.
  static const std::shared_ptr<ElasticOut> instance = std::make_shared<ElasticOut>(1.0, 0.3);
  return instance;
}
const std::shared_ptr<ElasticIn>& Elastic::easeIn() {
  static const std::shared_ptr<ElasticIn> instance = std::make_shared<ElasticIn>(1.0, 0.3);
  return instance;
}
const std::shared_ptr<ElasticInOut>& Elastic::easeInOut() {
  static const std::shared_ptr<ElasticInOut> instance = std::make_shared<ElasticInOut>(1.0, 0.3);
  return instance;
}

}  // namespace Tweening::Easing
