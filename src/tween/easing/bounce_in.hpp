#pragma once
// Bounce ease-in: the bounce-out curve mirrored in time and value.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class BounceIn : public Ease {
 public:
  BounceIn() = default;

  static const std::shared_ptr<BounceIn>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
