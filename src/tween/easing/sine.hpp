#pragma once
// The sine curves under their family names.

#include <memory>

#include "tween/easing/sine_in.hpp"
#include "tween/easing/sine_in_out.hpp"
#include "tween/easing/sine_out.hpp"

namespace Tweening::Easing {

class Sine {
 public:
  Sine() = delete;

  static const std::shared_ptr<SineOut>& easeOut();
  static const std::shared_ptr<SineIn>& easeIn();
  static const std::shared_ptr<SineInOut>& easeInOut();
};

}  // namespace Tweening::Easing
