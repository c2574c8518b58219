/*
 * Turns a stream of presses, moves and releases into the item's events, and answers whether a
 * world point lies in its hit box. Two flags carry the state: whether a press is held, and whether
 * the pointer is over the item. Press starts a press, CurrentOverItem and UpdateTouch follow it,
 * and Release or disabling ends it; outside a press those calls do nothing.
 */
#include "engine/ui/ui_item.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

bool UIItem::WorldHitRect(Rect& out) const {
  if (size.x > 0 && size.y > 0) {
    const Transform& t = transform();
    Vector2 h = size / 2;
    Vector3 corners[] = {t.TransformPoint({center.x - h.x, center.y - h.y, 0}),
                         t.TransformPoint({center.x + h.x, center.y - h.y, 0}),
                         t.TransformPoint({center.x - h.x, center.y + h.y, 0}),
                         t.TransformPoint({center.x + h.x, center.y + h.y, 0})};
    // The box is the axis-aligned hull of the four transformed corners, so a rotated item takes
    // presses in a larger area: a 4 by 2 item turned 90 degrees gives 2 by 4, and one turned 45
    // degrees about 4.24 by 4.24.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y);
      y1 = std::max(y1, c.y);
    }
    out = Rect::MinMax(x0, y0, x1, y1);
    return true;
  }
  if (const Sprite* s = GetComponent<Sprite>()) {
    out = s->bounds();
    return out.width > 0 && out.height > 0;
  }
  return false;
}

bool UIItem::Contains(Vector2 world) const {
  Rect r;
  // Edges count as inside, so that a box of a single pixel can be hit.
  return WorldHitRect(r) && world.x >= r.xMin() && world.x <= r.xMax() && world.y >= r.yMin() && world.y <= r.yMax();
}

Vector3 UIItem::pointerWorld() const {
  Camera* cam = UISystem::CameraFor(gameObject());
  if (!cam) return Vector3(touch_.position);
  return cam->ScreenToWorldPoint(Vector3(touch_.position.x, touch_.position.y, 0));
}

void UIItem::Press(const UITouch& touch) {
  // State is complete before any event is raised, so handlers already see isHeld() and
  // pointerWorld() for this press.
  touch_ = touch;
  touch_.phase = TouchPhase::Began;
  held_ = true;
  over_ = true;
  OnDown();
  OnDrag();
}

void UIItem::CurrentOverItem(const UIItem* over) {
  if (!held_) return;
  bool now = over == this;
  if (over_ && !now) {
    over_ = false;
    OnUp();
  } else if (!over_ && now) {
    over_ = true;
    OnDown();
  }
}

void UIItem::UpdateTouch(const UITouch& touch) {
  if (!held_) return;
  bool moved = !(touch.position == touch_.position);
  touch_ = touch;
  if (moved) OnDrag();
}

void UIItem::Release() {
  if (!held_) return;
  bool wasOver = over_;
  // The flags are cleared before the handlers run, so they see the item as no longer held. A
  // release away from the item raises OnRelease alone, its OnUp having come when the pointer left.
  held_ = false;
  over_ = false;
  touch_.phase = TouchPhase::Ended;
  if (wasOver) {
    OnUp();
    OnClick();
  }
  OnRelease();
}

void UIItem::SimulateClick() {
  UITouch t;
  t.fingerId = kSyntheticFinger;
  t.position = touch_.position;
  Press(t);
  Release();
}

void UIItem::OnDisabled() {
  // A press of an item that goes away ends without a click.
  held_ = false;
  over_ = false;
}

}  // namespace engine::ui
