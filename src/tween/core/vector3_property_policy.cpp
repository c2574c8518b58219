/*
 * Computes on 3-vectors held in Values: operands are unwrapped and the result comes back in a new
 * Value.
 */
#include "tween/core/vector3_property_policy.hpp"

namespace Tweening::Core {

using engine::Value;
using engine::Vector3;

Value Vector3PropertyPolicy::Add(const Value& a, const Value& b) const { return Value(a.Get<Vector3>() + b.Get<Vector3>()); }

Value Vector3PropertyPolicy::Multiply(const Value& a, double ratio) const {
  // The ratio drops to single precision first; (2, 4, 6) times 0.5 gives (1, 2, 3).
  return Value(a.Get<Vector3>() * static_cast<float>(ratio));
}

Value Vector3PropertyPolicy::Negate(const Value& a) const { return Value(-a.Get<Vector3>()); }

}  // namespace Tweening::Core
