#pragma once
// Back ease-out: runs past the end and settles back onto it.

#include <memory>

#include "tween/easing/ease.hpp"
#include "tween/easing/sine_out.hpp"

namespace Tweening::Easing {

class BackOut : public Ease {
 public:
  explicit BackOut(float overshoot);

  // This one holds the plain sine ease-out, not a back curve, and the
  // motions that name it move that way. Back::easeOut() is the
  // overshooting curve.
  static const std::shared_ptr<SineOut>& ease();

  double getRatio(double p) const override;

 private:
  // Single precision, like BackIn.
  float _overshoot;
};

}  // namespace Tweening::Easing
