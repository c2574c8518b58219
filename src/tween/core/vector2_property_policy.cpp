/*
 * Computes on 2-vectors held in Values: operands are unwrapped and the result comes back in a new
 * Value.
 */
#include "tween/core/vector2_property_policy.hpp"

namespace Tweening::Core {

using engine::Value;
using engine::Vector2;

Value Vector2PropertyPolicy::Add(const Value& a, const Value& b) const { return Value(a.Get<Vector2>() + b.Get<Vector2>()); }

Value Vector2PropertyPolicy::Multiply(const Value& a, double ratio) const {
  // The ratio drops to single precision first; (10, 20) times 0.5 gives (5, 10).
  return Value(a.Get<Vector2>() * static_cast<float>(ratio));
}

Value Vector2PropertyPolicy::Negate(const Value& a) const { return Value(-a.Get<Vector2>()); }

}  // namespace Tweening::Core
