#pragma once
// The sine curves: SineIn starts at rest and arrives at speed, SineOut
// leaves at speed and comes to rest, SineInOut is at rest at both ends.
// Sine names the three under the family's names.

#include <memory>

#include "tween/easing/ease.hpp"

namespace Tweening::Easing {

class SineIn : public Ease {
 public:
  SineIn() = default;

  static const std::shared_ptr<SineIn>& ease();

  double getRatio(double p) const override;
};

class SineOut : public Ease {
 public:
  SineOut() = default;

  static const std::shared_ptr<SineOut>& ease();

  double getRatio(double p) const override;
};

class SineInOut : public Ease {
 public:
  SineInOut() = default;

  static const std::shared_ptr<SineInOut>& ease();

  double getRatio(double p) const override;
};

class Sine {
 public:
  Sine() = delete;

  static const std::shared_ptr<SineOut>& easeOut();
  static const std::shared_ptr<SineIn>& easeIn();
  static const std::shared_ptr<SineInOut>& easeInOut();
};

}  // namespace Tweening::Easing
