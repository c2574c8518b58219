/*
 * Plays a brief scale bounce on a part, first resetting it to a given rest size so that an
 * interrupted bounce leaves no offset behind.
 */
#include "mechanisms/switches/switch_squash.hpp"

#include <memory>

#include "engine/core/transform.hpp"
#include "tween/easing/custom_bounce.hpp"

namespace {

// The ease is built on first use and shared by later squashes.
const std::shared_ptr<Tweening::Easing::CustomBounceOut>& SquashEase() {
  static const auto ease = std::make_shared<Tweening::Easing::CustomBounceOut>(0, 0.33, 0.66, 120, -60, 10);
  return ease;
}

}  // namespace

void SwitchSquash::Play(Assets::Scripts::Core::TuxaDruvQubBehaviour& owner, const engine::Ref<engine::Transform>& part,
                        engine::Vector3 originalScale, const engine::CallbackPtr& onComplete) {
  engine::Transform* t = part.get();
  if (!t) return;
  t->SetLocalScale(originalScale);
  // A rest scale of (1, 1, 1) gives a target of (1.003, 0.998, 1): slightly wider and flatter,
  // with z unchanged.
  const engine::Vector3 squashed(originalScale.x * 1.003f, originalScale.y * 0.998f, originalScale.z);
  engine::Value callback = onComplete ? engine::Value(onComplete) : engine::Value();
  owner.To(engine::Value(part), kSeconds,
           Tweening::OptionList{{"localScale", squashed},
                                {"ease", engine::Value::Box(SquashEase())},
                                {"onComplete", callback}});
}
