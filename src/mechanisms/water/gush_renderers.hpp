#pragma once
// The drawn length of a water jet. The falling and the rising particles of
// a jet are drawn stretched along their motion; as the jet grows or shrinks
// their length follows it, 64 units of jet per unit of length.
//
// GrowGush tweens the owner's "gushProgress" member from 0 to 1 and, on
// every step, sets both lengths to the blend of the length they had when
// the tween began and the target. The progress restarts at 0 and the start
// length is read when the tween begins (not when it is scheduled), so a
// growth that waits behind another one carries on from where that one left
// the jet instead of snapping to its end.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"
#include "tween/easing/ease.hpp"
#include "tween/tween_package.hpp"

namespace engine {
class ParticleSystem;
}

struct GushRenderers {
  static constexpr float kUnitsPerLength = 64.0f;

  engine::Ref<engine::ParticleSystem> falling;
  engine::Ref<engine::ParticleSystem> rising;

  // The first system's length (the falling water's; the rising spray's
  // when there is no falling one); 0 without either.
  float Length() const;
  void SetLength(float length) const;
  // The length that draws a jet `height` units long.
  static float For(float height);
};

template <class Owner>
void GrowGush(Owner& owner, float target, double seconds, double delay,
              const std::shared_ptr<Tweening::Easing::Ease>& ease, const engine::CallbackPtr& onComplete = nullptr,
              const std::string& category = {}) {
  owner.gushProgress = 0;
  const engine::Ref<Owner> self = engine::RefTo(owner);
  auto start = std::make_shared<std::optional<float>>();
  auto update = engine::Callback::Make([self, start, target](const engine::Value&) {
    Owner* o = self.get();
    if (!o) return;
    if (!*start) *start = o->gushRenderers.Length();
    const float s = **start;
    o->gushRenderers.SetLength(s + (target - s) * o->gushProgress);
  });
  engine::Value done = onComplete ? engine::Value(onComplete) : engine::Value();
  owner.To(engine::Value(self), seconds,
           Tweening::OptionList{{"gushProgress", 1.0f},
                                {"startAt", engine::Value(Tweening::TweenPackage::MakeMap({{"gushProgress", 0.0f}}))},
                                {"delay", delay},
                                {"ease", engine::Value::Box(ease)},
                                {"onUpdate", engine::Value(update)},
                                {"onComplete", done}},
           category);
}
