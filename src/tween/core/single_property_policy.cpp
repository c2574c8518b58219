/*
 * Scales in double, then adds in float: Add converts both operands first, so the scaled change is
 * rounded before the sum.
 */
#include "tween/core/single_property_policy.hpp"

namespace Tweening::Core {

using engine::Value;

Value SinglePropertyPolicy::Add(const Value& a, const Value& b) const { return Value(a.ToSingle() + b.ToSingle()); }

Value SinglePropertyPolicy::Multiply(const Value& a, double ratio) const {
  return Value(static_cast<double>(a.ToSingle()) * ratio);
}

Value SinglePropertyPolicy::Negate(const Value& a) const { return Value(-a.ToSingle()); }

}  // namespace Tweening::Core
