#pragma once
// The bounce curves. BounceOut falls onto the end and bounces three times,
// each bounce smaller, coming to rest exactly at 1; BounceIn is it mirrored
// in time and value; BounceInOut is bounce-in over the first half and
// bounce-out over the second, each at double speed and half height. Bounce
// names the three under the family's names.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class BounceOut : public Ease {
 public:
  BounceOut() = default;

  static const std::shared_ptr<BounceOut>& ease();

  double getRatio(double p) const override;

  // The bounce itself, shared by the in and in-out curves: a parabola up to
  // 1 at 1/2.75, then three arcs dipping to 0.75, 0.9375 and 0.984375.
  static double Curve(double x);
};

class BounceIn : public Ease {
 public:
  BounceIn() = default;

  static const std::shared_ptr<BounceIn>& ease();

  double getRatio(double p) const override;
};

class BounceInOut : public Ease {
 public:
  BounceInOut() = default;

  static const std::shared_ptr<BounceInOut>& ease();

  double getRatio(double p) const override;
};

class Bounce {
 public:
  Bounce() = delete;

  static const std::shared_ptr<BounceOut>& easeOut();
  static const std::shared_ptr<BounceIn>& easeIn();
  static const std::shared_ptr<BounceInOut>& easeInOut();
};

}  // namespace Tweening::Easing
