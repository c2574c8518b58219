/*
 * Reads operands as doubles and returns doubles, so a scaled change reaches Add without being
 * rounded to a narrower type.
 */
#include "tween/core/double_property_policy.hpp"

namespace Tweening::Core {

using engine::Value;

Value DoublePropertyPolicy::Add(const Value& a, const Value& b) const { return Value(a.ToDouble() + b.ToDouble()); }

Value DoublePropertyPolicy::Multiply(const Value& a, double ratio) const { return Value(a.ToDouble() * ratio); }

Value DoublePropertyPolicy::Negate(const Value& a) const { return Value(-a.ToDouble()); }

}  // namespace Tweening::Core
