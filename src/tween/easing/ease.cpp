#include "tween/easing/ease.hpp"

#include <utility>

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

  double r;
  if (_type == 2) {
    r = p;
  } else if (_type == 1) {
    r = 1.0 - p;
  } else {
    r = p < 0.5 ? p * 2.0 : (1.0 - p) * 2.0;
  }

  switch (_power) {
    case 1: r = r * r; break;
    case 2: r = r * r * r; break;
    case 3: r = r * r * r * r; break;
    case 4: r = r * r * r * r * r; break;
    default: break;
  }

  if (_type == 2) return r;
  if (_type == 1) return 1.0 - r;
  return p < 0.5 ? r / 2.0 : 1.0 - r / 2.0;
}

}  // namespace Tweening::Easing
