/*
 * Derives an elastic curve's phase from its amplitude and period, first replacing an amplitude
 * that asin cannot use.
 */
#include "tween/easing/elastic_shape.hpp"

#include <cmath>

namespace Tweening::Easing {
namespace {
constexpr double k2Pi = 6.283185307179586;
}  // namespace

ElasticShape ElasticShape::Of(double amplitude, double period) {
  if (!(std::abs(amplitude) >= 1.0)) amplitude = 1.0;
  return ElasticShape{amplitude, period, std::asin(1.0 / amplitude) * period / k2Pi};
}

}  // namespace Tweening::Easing
