#pragma once
// Arithmetic of 3-vector members. Operands must be 3-vectors (a 2-vector is
// a type error, not silently widened).

#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

class Vector3PropertyPolicy final : public IPropertyTypePolicy {
 public:
  engine::Value::Kind Type() const override { return engine::Value::Kind::Vector3; }
  engine::Value Add(const engine::Value& a, const engine::Value& b) const override;
  engine::Value Multiply(const engine::Value& a, double ratio) const override;
  engine::Value Negate(const engine::Value& a) const override;
};

}  // namespace Tweening::Core
