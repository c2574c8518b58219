/*
 * Keeps an object moving between two local points by chaining tweens: each finished leg calls Go
 * with the direction flipped, until destruction kills the tween.
 */
#include "characters/tween_shuttle.hpp"

#include "engine/core/game_object.hpp"
#include "tween/easing/linear.hpp"
#include "tween/tween.hpp"

void TweenShuttle::OnStarted() {
  transform().SetLocalPosition(From);
  Go(true);
}

void TweenShuttle::Go(bool outward) {
  engine::Ref<TweenShuttle> self = engine::RefTo(*this);
  // Captures a Ref instead of a bare this, so a completion arriving after destruction finds null
  // and starts no new leg.
  auto next = engine::Callback::Make([self, outward](const engine::Value&) {
    if (auto* s = self.get()) s->Go(!outward);
  });
  Tweening::Tween::to(engine::Value(engine::RefTo(transform())), Duration,
                      Tweening::OptionList{{"localPosition", outward ? To : From},
                                           {"ease", engine::Value::Box(Tweening::Easing::Linear::ease())},
                                           {"onComplete", next}});
}

void TweenShuttle::OnDestroyed() { Tweening::Tween::killTweensOf(engine::Value(engine::RefTo(transform()))); }
