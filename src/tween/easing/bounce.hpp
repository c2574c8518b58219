#pragma once
// The bounce curves under their family names.

#include <memory>

#include "tween/easing/bounce_in.hpp"
#include "tween/easing/bounce_in_out.hpp"
#include "tween/easing/bounce_out.hpp"

namespace Tweening::Easing {

class Bounce {
 public:
  Bounce() = delete;

  static const std::shared_ptr<BounceOut>& easeOut();
  static const std::shared_ptr<BounceIn>& easeIn();
  static const std::shared_ptr<BounceInOut>& easeInOut();
};

}  // namespace Tweening::Easing
