#pragma once
// The arithmetic a tween needs for one member value type: start + change *
// ratio, and change = end - start. One stateless policy per tweenable type;
// the tween core finds them through PropertyPolicyCache.

#include "engine/core/value.hpp"

namespace Tweening::Core {

class IPropertyTypePolicy {
 public:
  virtual ~IPropertyTypePolicy() = default;

  // The member value type this policy serves.
  virtual engine::Value::Kind Type() const = 0;
  // a + b, as a value of Type().
  virtual engine::Value Add(const engine::Value& a, const engine::Value& b) const = 0;
  // a scaled by the ratio. Integer and float members give a double here
  // (Add rounds it back to the member's type).
  virtual engine::Value Multiply(const engine::Value& a, double ratio) const = 0;
  // -a, as a value of Type().
  virtual engine::Value Negate(const engine::Value& a) const = 0;
};

}  // namespace Tweening::Core
