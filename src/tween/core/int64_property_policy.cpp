/*
 * Adds and negates in 64-bit integers, but scales in double.
 */
#include "tween/core/int64_property_policy.hpp"

#include <cstdint>

#include "tween/core/wrapping_arithmetic.hpp"

namespace Tweening::Core {

using engine::Value;

Value Int64PropertyPolicy::Add(const Value& a, const Value& b) const {
  return Value(WrappingAdd<std::int64_t>(a.ToInt64(), b.ToInt64()));
}

Value Int64PropertyPolicy::Multiply(const Value& a, double ratio) const {
  // A double holds integers exactly only up to 2^53, so 9007199254740993 becomes 9007199254740992
  // even at ratio 1.
  return Value(static_cast<double>(a.ToInt64()) * ratio);
}

Value Int64PropertyPolicy::Negate(const Value& a) const { return Value(WrappingNegate<std::int64_t>(a.ToInt64())); }

}  // namespace Tweening::Core
