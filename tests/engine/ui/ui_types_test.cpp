/*
 * Builds a button with an item, a press effect, a slider and an anchor, copies it with
 * Instantiate() and reads the fields back from the copy. Both type registrations run before
 * anything is created.
 */
#include "engine/ui/ui_types.hpp"

#include <gtest/gtest.h>

#include "engine/core/type_builder.hpp"
#include "engine/ui/ui_anchor.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_tween_item.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

class UiTypesTest : public engine::ui::testing::UiFixture {};

TEST_F(UiTypesTest, ACopiedButtonKeepsItsBoxEffectSliderAndAnchor) {
  RegisterCoreTypes(TypeRegistry::Instance());
  RegisterUiTypes(TypeRegistry::Instance());
  GameObject& original = *CreateGameObject("Botao");
  auto& item = original.AddComponent<UIItem>();
  item.size = {120, 40};
  item.center = {0, 5};
  original.AddComponent<UITweenItem>().onDownScale = {0.8f, 0.8f, 1};
  auto& slider = original.AddComponent<UISlider>();
  slider.length = 300;
  slider.SetValueWithoutNotify(0.4f);
  original.AddComponent<UIAnchor>().anchor = AnchorPoint::LowerRight;

  GameObject& copy = *Instantiate(original);
  // Stops the test here when the item is missing, since the next lines dereference it.
  ASSERT_NE(copy.GetComponent<UIItem>(), nullptr);
  EXPECT_EQ(copy.GetComponent<UIItem>()->size, Vector2(120, 40));
  EXPECT_EQ(copy.GetComponent<UIItem>()->center, Vector2(0, 5));
  EXPECT_EQ(copy.GetComponent<UITweenItem>()->onDownScale, Vector3(0.8f, 0.8f, 1));
  EXPECT_FLOAT_EQ(copy.GetComponent<UISlider>()->length, 300);
  EXPECT_FLOAT_EQ(copy.GetComponent<UISlider>()->Value(), 0.4f);
  // The test never assigns uiItem itself. Were the copy's slider to point at the original's item,
  // it would follow the wrong button and be left behind when that one is destroyed.
  EXPECT_EQ(copy.GetComponent<UISlider>()->uiItem.get(), copy.GetComponent<UIItem>());  // remapped into the copy
  EXPECT_EQ(copy.GetComponent<UIAnchor>()->anchor, AnchorPoint::LowerRight);
}

}  // namespace
