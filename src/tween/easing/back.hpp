#pragma once
// The back curves under their family names.

#include <memory>

#include "tween/easing/back_in.hpp"
#include "tween/easing/back_in_out.hpp"
#include "tween/easing/back_out.hpp"

namespace Tweening::Easing {

class Back {
 public:
  Back() = delete;

  // Overshoot 1.70158.
  static const std::shared_ptr<BackOut>& easeOut();
  // Overshoot 1.70158.
  static const std::shared_ptr<BackIn>& easeIn();
  // Behaves as the sine in-out curve (see BackInOut).
  static const std::shared_ptr<BackInOut>& easeInOut();
};

}  // namespace Tweening::Easing
