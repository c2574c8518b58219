/*
 * Scales an object down while its item is pressed and back afterwards. Item events only flip a
 * flag; OnFrame moves a progress value towards it, and Apply blends the scale from that.
 */
#include "engine/ui/ui_tween_item.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_item.hpp"

namespace engine::ui {

void UITweenItem::OnEnabled() {
  // Taken once, on the first enabling; later ones reuse it.
  if (!hasRest_) {
    restScale_ = transform().localScale();
    hasRest_ = true;
  }
  UIItem* item = uiItem.get();
  if (!item) item = GetComponent<UIItem>();
  if (!item) return;
  subscribed_ = RefTo(*item);
  downToken_ = item->OnDown.Subscribe([this] { pressed_ = true; });
  auto up = [this] { pressed_ = false; };
  // Remembered because the option may change while subscribed, and the token must go back to the
  // event it came from.
  upOnRelease_ = useOnReleaseInsteadOfOnUp;
  upToken_ = upOnRelease_ ? item->OnRelease.Subscribe(up) : item->OnUp.Subscribe(up);
  // Picks up a press already under way.
  pressed_ = item->isPressed();
}

void UITweenItem::OnDisabled() {
  if (UIItem* item = subscribed_.get()) {
    item->OnDown.Unsubscribe(downToken_);
    // Tokens are numbered per event: only the one it was taken from.
    (upOnRelease_ ? item->OnRelease : item->OnUp).Unsubscribe(upToken_);
  }
  subscribed_.reset();
  pressed_ = false;
  progress_ = 0;
  if (hasRest_) transform().SetLocalScale(restScale_);
}

void UITweenItem::OnFrame() {
  float target = pressed_ ? 1.0f : 0.0f;
  if (progress_ == target) return;
  if (tweenDuration <= 0) {
    progress_ = target;
  } else {
    // With a duration of 0.1 and a frame of 0.02 seconds the step is 0.2, so a full press takes
    // about five frames. A press that ends midway returns from where it stands.
    float step = static_cast<float>(Time::uiDeltaTime()) / tweenDuration;
    progress_ = pressed_ ? std::min(1.0f, progress_ + step) : std::max(0.0f, progress_ - step);
  }
  Apply();
}

void UITweenItem::Apply() {
  // The pressed scale multiplies the resting one: rest 2 and factor 0.9 give 1.8, and half
  // progress gives 1.9.
  Vector3 down = Vector3::Scale(restScale_, onDownScale);
  transform().SetLocalScale(Vector3::Lerp(restScale_, down, progress_));
}

}  // namespace engine::ui
