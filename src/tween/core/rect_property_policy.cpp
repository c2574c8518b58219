/*
 * Works on corner and size separately: (0, 0, 10, 10) plus half of the change (4, 0, -6, 0) gives
 * (2, 0, 7, 10).
 */
#include "tween/core/rect_property_policy.hpp"

namespace Tweening::Core {

using engine::Rect;
using engine::Value;

Value RectPropertyPolicy::Add(const Value& a, const Value& b) const {
  const Rect& x = a.Get<Rect>();
  const Rect& y = b.Get<Rect>();
  return Value(Rect(x.xMin() + y.xMin(), x.yMin() + y.yMin(), x.width + y.width, x.height + y.height));
}

Value RectPropertyPolicy::Multiply(const Value& a, double ratio) const {
  const Rect& x = a.Get<Rect>();
  // Narrowed once, so the products are floats, unlike the doubles of the scalar policies.
  const float r = static_cast<float>(ratio);
  return Value(Rect(x.xMin() * r, x.yMin() * r, x.width * r, x.height * r));
}

Value RectPropertyPolicy::Negate(const Value& a) const {
  const Rect& x = a.Get<Rect>();
  return Value(Rect(-x.xMin(), -x.yMin(), -x.width, -x.height));
}

}  // namespace Tweening::Core
