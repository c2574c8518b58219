/*
 * Converts operands to Decimal before each operation, so the arithmetic is decimal throughout.
 */
#include "tween/core/decimal_property_policy.hpp"

namespace Tweening::Core {

using engine::Decimal;
using engine::Value;

Value DecimalPropertyPolicy::Add(const Value& a, const Value& b) const {
  return Value(Decimal(a.ToDecimal().value + b.ToDecimal().value));
}

Value DecimalPropertyPolicy::Multiply(const Value& a, double ratio) const {
  // The ratio becomes a Decimal first; the product is never computed in double.
  return Value(Decimal(a.ToDecimal().value * Value(ratio).ToDecimal().value));
}

Value DecimalPropertyPolicy::Negate(const Value& a) const { return Value(Decimal(-a.ToDecimal().value)); }

}  // namespace Tweening::Core
