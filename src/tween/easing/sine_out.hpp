#pragma once
// Sine ease-out: leaves at speed, comes to rest.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class SineOut : public Ease {
 public:
  SineOut() = default;

  static const std::shared_ptr<SineOut>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
