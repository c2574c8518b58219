#pragma once
// Back ease-in: pulls back below the start before it sets off.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class BackIn : public Ease {
 public:
  explicit BackIn(float overshoot);

  // Overshoot 1.70158 (a dip of about 10 %).
  static const std::shared_ptr<BackIn>& ease();

  double getRatio(double p) const override;

 private:
  // Kept in single precision, with overshoot + 1 formed in single
  // precision too, so the curve matches the values tuned in the levels.
  float _overshoot;
};

}  // namespace Tweening::Easing
