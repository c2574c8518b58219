/*
 * Keeps a scaled change as a double until Add converts it to 32 bits: a change of 5 at ratio 0.5
 * is 2.5, which Add takes as 2.
 */
#include "tween/core/int32_property_policy.hpp"

#include <cstdint>

#include "tween/core/wrapping_arithmetic.hpp"

namespace Tweening::Core {

using engine::Value;

Value Int32PropertyPolicy::Add(const Value& a, const Value& b) const {
  return Value(WrappingAdd<std::int32_t>(a.ToInt32(), b.ToInt32()));
}

Value Int32PropertyPolicy::Multiply(const Value& a, double ratio) const {
  return Value(static_cast<double>(a.ToInt32()) * ratio);
}

Value Int32PropertyPolicy::Negate(const Value& a) const { return Value(WrappingNegate<std::int32_t>(a.ToInt32())); }

}  // namespace Tweening::Core
