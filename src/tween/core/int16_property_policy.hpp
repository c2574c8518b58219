#pragma once
// Arithmetic of 16-bit integer members: sums wrap, scaled values are doubles
// that Add rounds half to even.

#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

class Int16PropertyPolicy final : public IPropertyTypePolicy {
 public:
  engine::Value::Kind Type() const override { return engine::Value::Kind::Int16; }
  engine::Value Add(const engine::Value& a, const engine::Value& b) const override;
  engine::Value Multiply(const engine::Value& a, double ratio) const override;
  engine::Value Negate(const engine::Value& a) const override;
};

}  // namespace Tweening::Core
