#pragma once
// engine::ui::UITweenItem: the press effect of a button: it shrinks to
// `onDownScale` (relative to its resting scale) while its item is pressed
// and grows back when the press ends, over `tweenDuration` seconds of the
// UI clock (so it works in the pause menu). Disabled, it rests at once.

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {

class UIItem;

class UITweenItem : public Behaviour {
 public:
  // --- scene data -------------------------------------------------------------
  Ref<UIItem> uiItem;  // its own object's item when not set
  Vector3 onDownScale{0.9f, 0.9f, 0.9f};
  float tweenDuration = 0.1f;
  // Grows back only when the press ends, not when the pointer slides off.
  bool useOnReleaseInsteadOfOnUp = false;

  bool isPressed() const { return pressed_; }
  Vector3 restScale() const { return restScale_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  void Apply();

  Ref<UIItem> subscribed_;
  EventToken downToken_, upToken_;
  bool upOnRelease_ = false;
  bool pressed_ = false;
  bool hasRest_ = false;
  Vector3 restScale_{1, 1, 1};
  float progress_ = 0;  // 0 at rest, 1 fully down
};

}  // namespace engine::ui
