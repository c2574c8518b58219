#pragma once
// The base of every ease curve: maps a tween's progress p (0 to 1) to the
// ratio of the way its members have moved. Without a curve function it is
// the power curve (in, out or in-out of r^(power + 1)); with one, it
// evaluates that function at t = p over a start of 0, a change of 1 and a
// duration of 1.
//
// Curves are engine objects so that a tween's option map can carry them
// (engine::Value::Box); they are shared, immutable once built, and held by
// std::shared_ptr.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/object.hpp"

namespace Tweening::Easing {

// A curve function in the classic order: time, start, change, duration and
// the curve's extra arguments (empty when it has none).
using EaseFunc = std::function<double(double t, double b, double c, double d, std::span<const double> extra)>;

class Ease : public engine::Object {
 public:
  // type: 1 out, 2 in, 3 in-out (any other value behaves as in-out).
  // power: 0 to 4, the exponent of the power curve being power + 1; any
  // other value leaves the base unraised.
  Ease(EaseFunc func, std::optional<std::vector<double>> extraParams, int type, int power);
  ~Ease() override;

  // A new curve evaluating func (type 0, power 0).
  static std::shared_ptr<Ease> Func(EaseFunc func);

  virtual double getRatio(double p) const;

  int type() const { return _type; }
  int power() const { return _power; }

 protected:
  // Subclasses that override getRatio build their base this way.
  Ease() : Ease(nullptr, std::nullopt, 0, 0) {}

  // Start, change and duration given to _func (the first slot, the time,
  // is the progress of each call).
  std::array<double, 4> _baseParams{0.0, 0.0, 1.0, 1.0};
  EaseFunc _func;
  std::optional<std::vector<double>> _extraParams;
  // Shape parameters of the elastic curves.
  double _p1 = 0.0;
  double _p2 = 0.0;
  double _p3 = 0.0;
  int _type = 0;
  int _power = 0;
  bool _calcEnd = false;
};

}  // namespace Tweening::Easing

namespace Tweening {
// The tween core names the curve type without the sub-namespace.
using Easing::Ease;
using Easing::EaseFunc;
}  // namespace Tweening
