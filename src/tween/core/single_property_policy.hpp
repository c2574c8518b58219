#pragma once
// Arithmetic of float members: scaled values are doubles that Add rounds to
// the nearest float.

#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

class SinglePropertyPolicy final : public IPropertyTypePolicy {
 public:
  engine::Value::Kind Type() const override { return engine::Value::Kind::Float; }
  engine::Value Add(const engine::Value& a, const engine::Value& b) const override;
  engine::Value Multiply(const engine::Value& a, double ratio) const override;
  engine::Value Negate(const engine::Value& a) const override;
};

}  // namespace Tweening::Core
