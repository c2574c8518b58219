#pragma once
// Back ease-in-out. It has never overshot: it is the sine in-out curve, and
// the menus and mechanisms that use it were tuned against that shape.

#include <memory>

#include "tween/easing/ease.hpp"
#include "tween/easing/sine_in_out.hpp"

namespace Tweening::Easing {

class BackInOut : public Ease {
 public:
  BackInOut() = default;

  // A sine in-out curve, like getRatio below.
  static const std::shared_ptr<SineInOut>& ease();

  double getRatio(double p) const override;
};

}  // namespace Tweening::Easing
