#pragma once
// Bounce ease-in-out: bounce-in over the first half, bounce-out over the
// second, each at double speed and half height.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class BounceInOut : public Ease {
 public:
  BounceInOut() = default;

  static const std::shared_ptr<BounceInOut>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
