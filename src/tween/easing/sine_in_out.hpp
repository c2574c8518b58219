#pragma once
// Sine ease-in-out: at rest at both ends.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class SineInOut : public Ease {
 public:
  SineInOut() = default;

  static const std::shared_ptr<SineInOut>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
