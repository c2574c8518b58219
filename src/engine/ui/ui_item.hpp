#pragma once
// engine::ui::UIItem: a clickable item of the UI toolkit. Its hit box is its
// own rectangle (`size` around `center`, in the object's local units) or,
// when `size` is zero, the bounds of the object's sprite; no collider is
// involved. The toolkit (UISystem) hit-tests it through the camera that
// draws it and drives its events:
//   OnDown     a press lands on it (and again when a held press comes back
//              over it);
//   OnUp       the press stops being over it: released over it, or moved
//              off while held;
//   OnClick    released over it (after OnUp);
//   OnRelease  the press that began on it ends, wherever (last).
// Code may press it too (Press / UpdateTouch / CurrentOverItem / Release),
// as the selector's menu camera does to replay a tap, or SimulateClick.

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/ui_touch.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

class UIItem : public Behaviour {
 public:
  static constexpr int kSyntheticFinger = 9999;
  static constexpr int kMouseFinger = -1;

  // --- scene data -------------------------------------------------------------
  Vector2 size{0, 0};  // zero: the sprite's bounds
  Vector2 center{0, 0};

  // --- events -------------------------------------------------------------------
  Event<> OnDown;
  Event<> OnUp;
  Event<> OnClick;
  Event<> OnRelease;
  // Every frame of a press in which the pointer moved (and at the press).
  Event<> OnDrag;

  // --- state --------------------------------------------------------------------
  // Held and over it: what a button shows as pressed.
  bool isPressed() const { return held_ && over_; }
  // A press that began on it has not ended yet (over it or not).
  bool isHeld() const { return held_; }
  const UITouch& touch() const { return touch_; }
  // The touch position in world space, through the camera that draws it.
  Vector3 pointerWorld() const;

  // --- the hit box ------------------------------------------------------------------
  // The world rectangle it takes presses in; false when it has none (no
  // size and no sprite).
  bool WorldHitRect(Rect& out) const;
  bool Contains(Vector2 world) const;

  // --- pressing ---------------------------------------------------------------------
  void Press(const UITouch& touch);
  // Which item is under the pointer now (null: none); only matters while
  // held: leaving raises OnUp, coming back OnDown.
  void CurrentOverItem(const UIItem* over);
  void UpdateTouch(const UITouch& touch);
  void Release();
  // A whole click at once: OnDown, OnUp, OnClick, OnRelease.
  void SimulateClick();

  void OnDisabled() override;

 private:
  bool held_ = false;
  bool over_ = false;
  UITouch touch_;
};

}  // namespace engine::ui
