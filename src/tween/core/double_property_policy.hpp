/*
 * Serves members of kind Double; the policy cache files it under the kind Type returns, and it
 * holds no state between calls.
 */
#pragma once
// Arithmetic of double members.

#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

class DoublePropertyPolicy final : public IPropertyTypePolicy {
 public:
  engine::Value::Kind Type() const override { return engine::Value::Kind::Double; }
  engine::Value Add(const engine::Value& a, const engine::Value& b) const override;
  engine::Value Multiply(const engine::Value& a, double ratio) const override;
  engine::Value Negate(const engine::Value& a) const override;
};

}  // namespace Tweening::Core
