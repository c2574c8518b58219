/*
 * Describes the UI components to the type registry, so that their data can be reached by name.
 * Each registration ties a string to a member, and the anchor enum gets a table of names and
 * numbers.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/core/type_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_anchor.hpp"
#include "engine/ui/ui_camera.hpp"
#include "engine/ui/ui_item.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_tween_item.hpp"

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& r) {
  // Only the hit box is registered; the state of a press and the events are not.
  Register<UIItem, Behaviour>(r, "UIItem").Field("size", &UIItem::size).Field("center", &UIItem::center);
  Register<UITweenItem, Behaviour>(r, "UITweenItem")
      .Field("uiItem", &UITweenItem::uiItem)
      .Field("onDownScale", &UITweenItem::onDownScale)
      .Field("tweenDuration", &UITweenItem::tweenDuration)
      .Field("useOnReleaseInsteadOfOnUp", &UITweenItem::useOnReleaseInsteadOfOnUp);
  // "Value" is registered twice with different effects. Written as a field, it goes through
  // SetValueWithoutNotify, which clamps it and moves the thumb silently; written as a property, it
  // goes through SetValue, which also raises OnScroll when the value changes.
  Register<UISlider, Behaviour>(r, "UISlider")
      .Field("uiItem", &UISlider::uiItem)
      .Field("thumb", &UISlider::thumb)
      .Field("length", &UISlider::length)
      .Field("vertical", &UISlider::vertical)
      .FieldAccessor<float>(
          "Value", [](const UISlider& s) { return s.Value(); },
          [](UISlider& s, const float& v) { s.SetValueWithoutNotify(v); })
      .Property<float>(
          "Value", [](UISlider& s) { return s.Value(); }, [](UISlider& s, float v) { s.SetValue(v); });
  // The numbers must match the order of the enumerators in AnchorPoint, which have no explicit
  // values: UpperLeft is 0 and LowerRight is 8. Inserting or reordering one there means
  // renumbering here.
  RegisterEnum<AnchorPoint>(r, "AnchorPoint",
                            {{"UpperLeft", 0},
                             {"UpperCenter", 1},
                             {"UpperRight", 2},
                             {"MiddleLeft", 3},
                             {"MiddleCenter", 4},
                             {"MiddleRight", 5},
                             {"LowerLeft", 6},
                             {"LowerCenter", 7},
                             {"LowerRight", 8}});
  Register<UIAnchor, Behaviour>(r, "UIAnchor")
      .Field("anchor", &UIAnchor::anchor)
      .Field("offset", &UIAnchor::offset)
      .Field("anchorCamera", &UIAnchor::anchorCamera);
  Register<UICamera, Behaviour>(r, "UICamera").Field("raycastMask", &UICamera::raycastMask);
}

}  // namespace engine::ui
