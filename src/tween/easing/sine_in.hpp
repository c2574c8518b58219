#pragma once
// Sine ease-in: starts at rest, arrives at speed.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class SineIn : public Ease {
 public:
  SineIn() = default;

  static const std::shared_ptr<SineIn>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
