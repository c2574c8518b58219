#pragma once
// Arithmetic of rectangle members, component by component over (xMin, yMin,
// width, height). Operands must be rectangles.

#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

class RectPropertyPolicy final : public IPropertyTypePolicy {
 public:
  engine::Value::Kind Type() const override { return engine::Value::Kind::Rect; }
  engine::Value Add(const engine::Value& a, const engine::Value& b) const override;
  engine::Value Multiply(const engine::Value& a, double ratio) const override;
  engine::Value Negate(const engine::Value& a) const override;
};

}  // namespace Tweening::Core
