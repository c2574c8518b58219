#pragma once
// The quadratic curves: plain power curves of power 1.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class Quad {
 public:
  Quad() = delete;

  static const std::shared_ptr<Ease>& easeOut();
  static const std::shared_ptr<Ease>& easeIn();
  static const std::shared_ptr<Ease>& easeInOut();
};

}  // namespace Tweening::Easing
