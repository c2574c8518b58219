/*
 * Computes the elastic ease-in from the amplitude, period and phase that ElasticShape::Of settles
 * once in the constructor.
 */
#include "tween/easing/elastic_in.hpp"

#include <cmath>

#include "tween/easing/elastic_shape.hpp"

namespace Tweening::Easing {
namespace {
constexpr double k2Pi = 6.283185307179586;
}  // namespace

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
  // The envelope doubles with each 0.1 of p, from 2^-10 at the start to 1 at the end. With
  // amplitude 1 and period 0.3, p = 0 gives about -0.0005.
  return -(_p1 * std::pow(2.0, 10.0 * (p - 1.0)) * std::sin((p - 1.0 - _p3) * k2Pi / _p2));
}

}  // namespace Tweening::Easing
