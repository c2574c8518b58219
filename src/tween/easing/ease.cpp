#include "tween/easing/ease.hpp"

#include <utility>

#include "tween/easing/power_curve.hpp"

namespace Tweening::Easing {

Ease::Ease(EaseFunc func, std::optional<std::vector<double>> extraParams, int type, int power)
    : _func(std::move(func)), _extraParams(std::move(extraParams)), _type(type), _power(power) {}

Ease::~Ease() = default;

std::shared_ptr<Ease> Ease::Func(EaseFunc func) {
  return std::make_shared<Ease>(std::move(func), std::nullopt, 0, 0);
}

double Ease::getRatio(double p) const {
  if (_func) {
    // The time slot takes the progress; the rest stay 0, 1, 1. Passed by
    // value rather than written into _baseParams so that a shared curve
    // stays immutable.
    std::span<const double> extra;
    if (_extraParams) extra = *_extraParams;
    return _func(p, _baseParams[1], _baseParams[2], _baseParams[3], extra);
  }

  return PowerCurveRatio(_type, _power, p);
}

}  // namespace Tweening::Easing
