/*
 * Computes the elastic ease-in-out by joining a growing and a decaying swing at p = 0.5, both
 * using the shape stored by the constructor.
 */
#include "tween/easing/elastic_in_out.hpp"

#include <cmath>

#include "tween/easing/elastic_shape.hpp"

namespace Tweening::Easing {
namespace {
constexpr double k2Pi = 6.283185307179586;
}  // namespace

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
  const double q = p * 2.0 - 1.0;
  if (p * 2.0 < 1.0) {
    // Halved to cover 0 to 0.5: with amplitude 1 and period 0.3, p = 0.25 gives q = -0.5 and about
    // -0.0078, just below the start.
    return -0.5 * (_p1 * std::pow(2.0, 10.0 * q) * std::sin((q - _p3) * k2Pi / _p2));
  }
  return _p1 * std::pow(2.0, -10.0 * q) * std::sin((q - _p3) * k2Pi / _p2) * 0.5 + 1.0;
}

}  // namespace Tweening::Easing
