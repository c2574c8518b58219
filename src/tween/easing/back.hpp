#pragma once
// The back curves. BackIn pulls back below the start before it sets off;
// BackOut runs past the end and settles back onto it. BackInOut has never
// overshot: it is the sine in-out curve, and the menus and mechanisms that
// use it were tuned against that shape. Back names the three under the
// family's names.

#include <memory>

#include "tween/easing/ease.hpp"
#include "tween/easing/sine.hpp"

namespace Tweening::Easing {

class BackIn : public Ease {
 public:
  explicit BackIn(float overshoot);

  // Overshoot 1.70158 (a dip of about 10 %).
  static const std::shared_ptr<BackIn>& ease();

  double getRatio(double p) const override;

 private:
  // Kept in single precision, with overshoot + 1 formed in single
  // precision too, so the curve matches the values tuned in the levels.
  float _overshoot;
};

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

class BackInOut : public Ease {
 public:
  BackInOut() = default;

  // A sine in-out curve, like getRatio below.
  static const std::shared_ptr<SineInOut>& ease();

  double getRatio(double p) const override;
};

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
