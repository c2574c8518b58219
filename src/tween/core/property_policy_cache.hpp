#pragma once
// The arithmetic policy of each tweenable member value type. Types without
// one (bool, text, colours, object references) answer null, and the tween
// core leaves such members alone.

#include "engine/core/value.hpp"
#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

class PropertyPolicyCache {
 public:
  PropertyPolicyCache() = delete;

  // The policy whose Type() is exactly `type`, or null. The policies live
  // for the whole process.
  static const IPropertyTypePolicy* GetPolicy(engine::Value::Kind type);
};

}  // namespace Tweening::Core
