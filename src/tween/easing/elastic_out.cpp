/*
 * Computes the elastic ease-out, a decaying swing around 1, from the shape values the constructor
 * stores.
 */
#include "tween/easing/elastic_out.hpp"

#include <cmath>

#include "tween/easing/elastic_shape.hpp"

namespace Tweening::Easing {
namespace {
constexpr double k2Pi = 6.283185307179586;
}  // namespace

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
  // The phase makes the swing start at -1, so p = 0 gives 0. With amplitude 1 and period 0.3, p =
  // 1 gives about 1.0005.
  return _p1 * std::pow(2.0, -10.0 * p) * std::sin((p - _p3) * k2Pi / _p2) + 1.0;
}

}  // namespace Tweening::Easing
