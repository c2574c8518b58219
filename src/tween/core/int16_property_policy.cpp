/*
 * Reads operands as 16-bit integers for sums and negations, which wrap: 32767 plus 1 gives -32768.
 * Multiply returns a double, keeping the fraction until Add.
 */
#include "tween/core/int16_property_policy.hpp"

#include <cstdint>

#include "tween/core/wrapping_arithmetic.hpp"

namespace Tweening::Core {

using engine::Value;

Value Int16PropertyPolicy::Add(const Value& a, const Value& b) const {
  return Value(WrappingAdd<std::int16_t>(a.ToInt16(), b.ToInt16()));
}

Value Int16PropertyPolicy::Multiply(const Value& a, double ratio) const {
  return Value(static_cast<double>(a.ToInt16()) * ratio);
}

Value Int16PropertyPolicy::Negate(const Value& a) const { return Value(WrappingNegate<std::int16_t>(a.ToInt16())); }

}  // namespace Tweening::Core
