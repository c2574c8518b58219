#pragma once
// Arithmetic of the integer members (16, 32 and 64 bits): sums and
// negations wrap, scaled values are doubles that Add rounds half to even.

#include <cstdint>

#include "engine/core/value.hpp"
#include "tween/core/i_property_type_policy.hpp"
#include "tween/core/wrapping_arithmetic.hpp"

namespace Tweening::Core {

template <class I, engine::Value::Kind K>
class IntegerPropertyPolicy final : public IPropertyTypePolicy {
 public:
  engine::Value::Kind Type() const override { return K; }
  engine::Value Add(const engine::Value& a, const engine::Value& b) const override {
    return engine::Value(WrappingAdd<I>(a.As<I>(), b.As<I>()));
  }
  engine::Value Multiply(const engine::Value& a, double ratio) const override {
    return engine::Value(static_cast<double>(a.As<I>()) * ratio);
  }
  engine::Value Negate(const engine::Value& a) const override { return engine::Value(WrappingNegate<I>(a.As<I>())); }
};

using Int16PropertyPolicy = IntegerPropertyPolicy<std::int16_t, engine::Value::Kind::Int16>;
using Int32PropertyPolicy = IntegerPropertyPolicy<std::int32_t, engine::Value::Kind::Int32>;
using Int64PropertyPolicy = IntegerPropertyPolicy<std::int64_t, engine::Value::Kind::Int64>;

}  // namespace Tweening::Core
