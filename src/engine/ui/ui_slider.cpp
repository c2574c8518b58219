/*
 * Maps a pointer position on a bar to a value from 0 to 1 and back to a thumb position. OnCreated
 * settles which item takes the presses, OnEnabled subscribes to its down and drag events, and both
 * lead through FollowPointer to ValueAt and SetValue.
 */
#include "engine/ui/ui_slider.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"

namespace engine::ui {

namespace {
// NaN is caught here because it equals nothing, itself included: once stored, it would defeat
// SetValue's test for an unchanged value.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : mathf::Clamp01(v); }
// How thick the bar's hit box is made when the scene gives it no size.
constexpr float kDefaultThickness = 60;
}  // namespace

void UISlider::OnCreated() {
  UIItem* item = uiItem.get();
  if (!item) item = GetComponent<UIItem>();
  if (!item) item = &gameObject().AddComponent<UIItem>();
  // A bar without a box or a picture of its own takes presses along its length.
  if (!(item->size.x > 0 && item->size.y > 0) && !item->GetComponent<Sprite>())
    item->size = vertical ? Vector2(kDefaultThickness, length) : Vector2(length, kDefaultThickness);
  // Stored back because OnEnabled reads only uiItem and does no search of its own.
  uiItem = RefTo(*item);
  PlaceThumb();
}

void UISlider::OnEnabled() {
  UIItem* item = uiItem.get();
  if (!item) return;
  // The tokens belong to this item, so it is remembered apart from uiItem, which may be set to
  // another before OnDisabled.
  subscribed_ = RefTo(*item);
  downToken_ = item->OnDown.Subscribe([this] { FollowPointer(); });
  dragToken_ = item->OnDrag.Subscribe([this] { FollowPointer(); });
}

void UISlider::OnDisabled() {
  if (UIItem* item = subscribed_.get()) {
    item->OnDown.Unsubscribe(downToken_);
    item->OnDrag.Unsubscribe(dragToken_);
  }
  subscribed_.reset();
}

float UISlider::ValueAt(Vector3 world) const {
  if (!(length > 0)) return value_;
  Vector3 local = transform().InverseTransformPoint(world);
  float along = vertical ? local.y : local.x;
  // The bar's centre is local 0, hence the half-length shift: with length 400, a point at 100
  // gives (100 + 200) / 400 = 0.75.
  return Clamp01((along + length / 2) / length);
}

void UISlider::FollowPointer() {
  UIItem* item = subscribed_.get();
  if (item && item->isHeld()) SetValue(ValueAt(item->pointerWorld()));
}

void UISlider::SetValue(float value) {
  float v = Clamp01(value);
  if (v == value_) return;
  // Value and thumb are up to date before OnScroll, and a handler that sets the same value again
  // stops at the test above.
  value_ = v;
  PlaceThumb();
  OnScroll(*this);
}

void UISlider::SetValueWithoutNotify(float value) {
  value_ = Clamp01(value);
  PlaceThumb();
}

void UISlider::PlaceThumb() {
  Transform* t = thumb.get();
  if (!t) return;
  float along = -length / 2 + value_ * length;
  Vector3 world = transform().TransformPoint(vertical ? Vector3(0, along, 0) : Vector3(along, 0, 0));
  t->SetPosition({world.x, world.y, t->position().z});
}

}  // namespace engine::ui
