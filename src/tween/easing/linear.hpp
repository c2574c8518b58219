#pragma once
// The straight curve: the power-0 out curve, 1 - (1 - p).

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class Linear : public Ease {
 public:
  Linear();

  // All five name one and the same curve.
  static const std::shared_ptr<Linear>& easeNone();
  static const std::shared_ptr<Linear>& ease();
  static const std::shared_ptr<Linear>& easeIn();
  static const std::shared_ptr<Linear>& easeOut();
  static const std::shared_ptr<Linear>& easeInOut();
};

}  // namespace Tweening::Easing
