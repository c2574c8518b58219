// The press-scale effect, sliders and screen anchors.

#include <gmock/gmock.h>

#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/ui_anchor.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_tween_item.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::kHudLayer;
using engine::ui::testing::kHudOrigin;
using ::testing::ElementsAre;

namespace {

// Adds scripted input to the shared two-camera scene, for tests that need a gesture spread over
// several frames rather than single injected events.
class UIControlsTest : public engine::ui::testing::UiFixture {
 protected:
  // Only queues the script; the caller must run frames for its events to happen. A failed ASSERT
  // leaves this helper alone, not the calling test, which would carry on without input.
  static void Play(const std::string& text) {
    std::string error;
    auto script = InputScript::ParseText(text, error);
    ASSERT_TRUE(script) << error;
    Input::Get().PlayScript(*script);
  }
};

TEST_F(UIControlsTest, PressScaleShrinksWhilePressedEvenWithTheGamePaused) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("BotaoFecha", {0, 0, 0}, 0, log);
  // A starting scale other than 1 shows that the effect multiplies the item's own scale by 0.9,
  // giving 1.8 and 0.9, rather than setting a fixed one.
  item.transform().SetLocalScale({2, 2, 1});
  auto& effect = item.gameObject().AddComponent<UITweenItem>();
  // With the time scale at 0, game time stands still, so the effect has to run on unscaled time to
  // move at all.
  Time::SetTimeScale(0);  // the pause menu is open
  in().InjectMouseDown({960, 540});
  Frames(10);  // 10 frames of the UI clock: past the 0.1 s
  EXPECT_TRUE(effect.isPressed());
  Vector3 s = item.transform().localScale();
  EXPECT_NEAR(s.x, 1.8f, 1e-4);
  EXPECT_NEAR(s.z, 0.9f, 1e-4);
  in().InjectMouseUp({960, 540});
  // Three frames are 0.05 s, half of the 0.1 s tween, so the scale must lie strictly between its
  // two ends.
  Frames(3);
  EXPECT_GT(item.transform().localScale().x, 1.8f);
  EXPECT_LT(item.transform().localScale().x, 2.0f);  // on its way back
  Frames(10);
  // The comparison is exact: the effect must finish on the original scale, without leftover
  // rounding from the tween.
  EXPECT_EQ(item.transform().localScale(), Vector3(2, 2, 1));
}

TEST_F(UIControlsTest, PressScaleTurnedOffAndOnAgainListensOnce) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("BotaoFecha", {0, 0, 0}, 0, log);
  auto& effect = item.gameObject().AddComponent<UITweenItem>();
  // Without a duration there is no tween to wait for, so the single frame at the end of the test
  // is enough to judge the scale.
  effect.tweenDuration = 0;
  // Two listeners at this point, the log's and the effect's. A subscription repeated on each
  // enabling would make the count grow by one per round of the loop.
  std::size_t before = item.OnDown.size();
  for (int i = 0; i < 3; ++i) {
    effect.SetEnabled(false);
    effect.SetEnabled(true);
  }
  EXPECT_EQ(item.OnDown.size(), before);
  EXPECT_EQ(item.OnUp.size(), 2u);  // the log's and the effect's
  effect.SetEnabled(false);
  EXPECT_EQ(item.OnDown.size(), before - 1);
  in().InjectMouseDown({960, 540});
  Frames();
  EXPECT_EQ(item.transform().localScale(), Vector3(1, 1, 1));  // disabled: no effect
}

TEST_F(UIControlsTest, DraggingASliderSetsItsValueAndRaisesOnScroll) {
  GameObject& g = *CreateGameObject("SliderMusica");
  g.SetLayer(kHudLayer);
  g.transform().SetPosition(kHudOrigin + Vector3(0, 0, 10));
  GameObject& thumb = *CreateGameObject("Thumb", &g.transform());
  auto& slider = g.AddComponent<UISlider>();
  slider.thumb = RefTo(thumb.transform());
  // Sets the middle value without raising an event; the thumb still follows and sits at local x 0,
  // the centre of the bar.
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(thumb.transform().localPosition().x, 0);
  std::vector<float> values;
  slider.OnScroll.Subscribe([&](UISlider& s) { values.push_back(s.Value()); });
  // The bar runs 400 pixels across the screen's centre: 760 to 1160.
  Play(R"([{"frame": 2, "type": "drag", "from": [860, 540], "to": [1400, 540], "steps": 3}])");
  Frames(8);
  ASSERT_EQ(values.size(), 3u);  // the last step stays at 1: no event
  EXPECT_FLOAT_EQ(values[0], 0.25f);  // where the press landed
  EXPECT_FLOAT_EQ(values[1], 0.7f);   // 860 + 180
  EXPECT_FLOAT_EQ(values.back(), 1.0f);  // past the end: held at 1
  // The thumb is placed from the centre of the bar, so the value 1 puts it half of 400 to the
  // right.
  EXPECT_FLOAT_EQ(thumb.transform().localPosition().x, 200);
  slider.SetValue(1.0f);  // unchanged: no event
  EXPECT_EQ(values.size(), 3u);
  // Held at 0, which differs from the current 1, so this raises the fourth event.
  slider.SetValue(-3);
  EXPECT_FLOAT_EQ(values.back(), 0.0f);
  // NaN is unequal to everything, so a plain comparison with the old value would see a change
  // every time.
  slider.SetValue(std::nanf(""));
  EXPECT_EQ(values.size(), 4u);  // NaN counts as 0, already there
}

TEST_F(UIControlsTest, AVerticalSliderReadsAlongY) {
  GameObject& g = *CreateGameObject("SliderSFX");
  g.transform().SetPosition({0, 0, 0});
  auto& slider = g.AddComponent<UISlider>();
  slider.vertical = true;
  slider.length = 200;
  // The bar runs from -100 to 100 along y, so 50 gives 150/200 = 0.75. The x of 999 in the next
  // check has no influence.
  EXPECT_FLOAT_EQ(slider.ValueAt({0, 50, 0}), 0.75f);
  EXPECT_FLOAT_EQ(slider.ValueAt({999, -100, 0}), 0.0f);
}

TEST_F(UIControlsTest, AnchorsKeepHudGroupsAtTheEdgesOfTheirCamerasView) {
  struct Case {
    AnchorPoint point;
    Vector2 expected;  // relative to the HUD camera, 1920 x 1080 view
  } cases[] = {
      {AnchorPoint::UpperLeft, {-960, 540}},  {AnchorPoint::MiddleCenter, {0, 0}},
      {AnchorPoint::LowerLeft, {-960, -540}}, {AnchorPoint::LowerRight, {960, -540}},
      {AnchorPoint::UpperRight, {960, 540}},  {AnchorPoint::LowerCenter, {0, -540}},
  };
  std::vector<UIAnchor*> anchors;
  for (const auto& c : cases) {
    GameObject& g = *CreateGameObject("Anchor", &hudCamera->transform());
    g.transform().SetLocalPosition({0, 0, 20});
    auto& a = g.AddComponent<UIAnchor>();
    a.anchor = c.point;
    anchors.push_back(&a);
  }
  // The offset is added to the anchored point: (-960, 540) becomes (-950, 530) for the first
  // anchor only.
  anchors[0]->offset = {10, -10};
  Frames();
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    Vector3 p = anchors[i]->transform().position() - kHudOrigin;
    Vector2 want = cases[i].expected + (i == 0 ? Vector2(10, -10) : Vector2());
    EXPECT_NEAR(p.x, want.x, 1e-3) << i;
    EXPECT_NEAR(p.y, want.y, 1e-3) << i;
    EXPECT_NEAR(p.z, 20, 1e-3) << i;  // its depth stays
  }
  // Zooming the camera in brings the edges in, by the end of that frame.
  hudCamera->SetZoomFactor(2);
  // A zoom of 2 halves the visible area, so the lower right corner moves from (960, -540) to (480,
  // -270). One frame must be enough, so the anchors have to be placed after the zoom is known.
  Frames();
  Vector3 p = anchors[3]->transform().position() - kHudOrigin;
  EXPECT_NEAR(p.x, 480, 1e-3);
  EXPECT_NEAR(p.y, -270, 1e-3);
}

TEST_F(UIControlsTest, AnAnchorOutsideTheCameraFollowsTheCameraDrawingItsLayer) {
  GameObject& g = *CreateGameObject("AnchorLowerRight");
  g.SetLayer(kHudLayer);
  auto& a = g.AddComponent<UIAnchor>();
  a.anchor = AnchorPoint::LowerRight;
  // The object has no camera above it and none assigned, so its layer decides: the HUD camera's
  // mask includes that layer and the main camera's leaves it out.
  EXPECT_EQ(a.ResolveCamera(), hudCamera);
  a.Reposition();
  EXPECT_NEAR(g.transform().position().x, kHudOrigin.x + 960, 1e-3);
  // An assigned camera takes precedence over the layer. The main camera looks at x 0, so the edge
  // is at 960 instead of 5960.
  a.anchorCamera = RefTo(*mainCamera);
  a.Reposition();
  EXPECT_NEAR(g.transform().position().x, 960, 1e-3);
}

}  // namespace
