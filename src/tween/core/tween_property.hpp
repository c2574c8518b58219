#pragma once
// One tweened member of one target: where it started (s), how far it goes
// (c = end - start) and the arithmetic for its value type.

#include "engine/core/ref.hpp"
#include "engine/core/type_info.hpp"
#include "engine/core/value.hpp"
#include "tween/core/i_property_type_policy.hpp"

namespace Tweening::Core {

struct TweenProperty {
  engine::Ref<engine::Object> t;  // the target; a destroyed one is skipped
  const engine::MemberInfo* p = nullptr;  // lives in the type registry
  engine::Value s;
  engine::Value c;
  const IPropertyTypePolicy* policy = nullptr;

  // A float, double or vector field is eased with plain arithmetic on its
  // start and change (the same results as its policy's, to the bit) and
  // written in place; set once the member's start and change are final.
  enum class Numeric : unsigned char { None, Single, Double, Vector2, Vector3 };
  Numeric numeric = Numeric::None;
  double s0 = 0;  // Single, Double
  double c0 = 0;
  engine::Vector3 sv;  // Vector2 (x and y), Vector3
  engine::Vector3 cv;
  // The target, for a pass that checks it is alive without locking it,
  // and the field itself for any but None.
  engine::Object* raw = nullptr;
  void* field = nullptr;
};

}  // namespace Tweening::Core
