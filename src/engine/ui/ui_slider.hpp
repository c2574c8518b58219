#pragma once
// engine::ui::UISlider: a value from 0 to 1 set by dragging along a bar.
// The bar lies along the object's local x axis (y when `vertical`), `length`
// local units long and centred on the object; pressing anywhere on the
// slider's item and dragging puts the value under the pointer. `thumb`, when
// set, is moved along the bar to show the value. OnScroll is raised whenever
// the value changes (by the pointer or by SetValue).

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine::ui {

class UIItem;

class UISlider : public Behaviour {
 public:
  // --- scene data -------------------------------------------------------------
  Ref<UIItem> uiItem;  // its own object's item when not set
  Ref<Transform> thumb;
  float length = 400;
  bool vertical = false;

  float Value() const { return value_; }
  // Held to 0..1 (NaN counts as 0); OnScroll when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value a world point stands for on the bar.
  float ValueAt(Vector3 world) const;

  Event<UISlider&> OnScroll;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void FollowPointer();
  void PlaceThumb();

  float value_ = 0;
  Ref<UIItem> subscribed_;
  EventToken downToken_, dragToken_;
};

}  // namespace engine::ui
