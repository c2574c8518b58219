/*
 * Checks which item a screen point hits and which events a press raises, and in what order.
 * MakeItem() makes items that append "Name.event" to the shared log, so whole sequences are
 * compared and not just the click. Input arrives by two routes: touches and mouse events given to
 * in() take effect when Frames() runs, while RaycastItem(), SimulateClick() and Press()/Release()
 * act at once. The world origin lies under screen point {960, 540} and one world unit covers one
 * pixel, which is how the coordinates below are worked out.
 */
#include "engine/ui/ui_item.hpp"

#include <gmock/gmock.h>

#include "engine/render/sprite.hpp"
#include "engine/ui/ui_camera.hpp"
#include "ui_fixture.hpp"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::kHudLayer;
using engine::ui::testing::kHudOrigin;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class UIItemTest : public engine::ui::testing::UiFixture {};

TEST_F(UIItemTest, ScriptedClickOnAHudButtonOverAWorldButtonReachesTheHudButton) {
  std::vector<std::string> log;
  MakeItem("World", {0, 0, 0}, 0, log, 200);
  // Farther along z than the world button, but drawn by the HUD camera on top.
  MakeItem("Hud", kHudOrigin + Vector3(0, 0, 110), kHudLayer, log);
  MakeItem("Other", {300, 0, 0}, 0, log);
  ASSERT_TRUE(in().LoadScript(TDQ_SOURCE_DIR "/tests/fixtures/input/hud_click.json"));
  Frames(3);
  // "up" comes before "click", so a click handler finds the item no longer pressed; "release"
  // closes the sequence.
  EXPECT_THAT(log, ElementsAre("Hud.down", "Hud.up", "Hud.click", "Hud.release"));
  log.clear();
  Frames(4);  // the world tap, converted through the main camera
  EXPECT_THAT(log, ElementsAre("Other.down", "Other.up", "Other.click", "Other.release"));
  EXPECT_TRUE(in().scriptFinished());
}

TEST_F(UIItemTest, WithinOneCameraTheNearestItemWinsAndAtEqualDepthTheLaterOne) {
  std::vector<std::string> log;
  MakeItem("Far", {0, 0, 50}, 0, log);
  MakeItem("Near", {0, 0, 5}, 0, log);
  EXPECT_EQ(UISystem::Get().RaycastItem({960, 540})->name(), "Near");
  MakeItem("NearToo", {0, 0, 5}, 0, log);
  EXPECT_EQ(UISystem::Get().RaycastItem({960, 540})->name(), "NearToo");
  // A point over no item gives null rather than the nearest item, so a caller must test the result
  // before using it.
  EXPECT_EQ(UISystem::Get().RaycastItem({100, 100}), nullptr);
}

// The three items are stacked on one point, each ruled out for a different reason. If one of the
// checks failed, its item would be returned in place of null.
TEST_F(UIItemTest, InactiveDisabledAndUndrawnItemsTakeNoPress) {
  std::vector<std::string> log;
  UIItem& hidden = MakeItem("Hidden", {0, 0, 0}, 0, log);
  hidden.gameObject().SetActive(false);
  UIItem& off = MakeItem("Off", {0, 0, 0}, 0, log);
  off.SetEnabled(false);
  MakeItem("HudLayerUnderMain", {0, 0, 0}, kHudLayer, log);  // the main camera does not draw the HUD layer
  EXPECT_EQ(UISystem::Get().RaycastItem({960, 540}), nullptr);
}

TEST_F(UIItemTest, DraggingOffAndBackRaisesUpAndDownAndOnlyAReleaseOverItClicks) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("B", {0, 0, 0}, 0, log);
  in().InjectTouch(0, TouchPhase::Began, {960, 540});
  // Each injected step gets its own frame, so the item's state can be read between the steps.
  Frames();
  EXPECT_TRUE(item.isPressed());
  EXPECT_EQ(UISystem::Get().pressedItem(), &item);
  in().InjectTouch(0, TouchPhase::Moved, {1200, 540});  // off the button
  Frames();
  EXPECT_FALSE(item.isPressed());
  // Held and pressed differ: held lasts while the finger that pressed the item stays down,
  // wherever it is, pressed only while that finger is over the item.
  EXPECT_TRUE(item.isHeld());
  in().InjectTouch(0, TouchPhase::Ended, {1200, 540});
  Frames();
  EXPECT_THAT(log, ElementsAre("B.down", "B.up", "B.release"));
  log.clear();
  in().InjectMouseDown({960, 540});
  Frames();
  in().InjectMouseMove({1200, 540});
  Frames();
  in().InjectMouseMove({970, 545});  // back over it
  Frames();
  in().InjectMouseUp({970, 545});
  Frames();
  // Coming back over the item raises a second "down". The click depends on where the button is let
  // go, not on the path taken there.
  EXPECT_THAT(log, ElementsAre("B.down", "B.up", "B.down", "B.up", "B.click", "B.release"));
  EXPECT_EQ(UISystem::Get().pressedItem(), nullptr);
}

TEST_F(UIItemTest, HandlersSubscribeAndUnsubscribeSafelyAndMoreThanOnce) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("B", {0, 0, 0}, 0, log);
  int clicks = 0;
  // Declared before it is assigned because the handler captures it by reference and needs its own
  // token when it runs.
  EventToken once;
  once = item.OnClick.Subscribe([&] {
    ++clicks;
    item.OnClick.Unsubscribe(once);  // leaves from inside its own call
  });
  EventToken twice = item.OnClick.Subscribe([&] { clicks += 10; });
  item.OnClick.Subscribe([&] { clicks += 100; });
  item.SimulateClick();
  // 1 + 10 + 100: a handler that removes itself during the call must not make the ones after it be
  // skipped.
  EXPECT_EQ(clicks, 111);
  EXPECT_TRUE(item.OnClick.Unsubscribe(twice));
  EXPECT_FALSE(item.OnClick.Unsubscribe(twice));  // a second time does nothing
  EXPECT_FALSE(item.OnClick.Unsubscribe(once));
  item.SimulateClick();
  // The second click reaches the third handler alone: 111 + 100 = 211.
  EXPECT_EQ(clicks, 211);
}

TEST_F(UIItemTest, CodeCanReplayATapWithTheSyntheticFinger) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("Card", {0, 0, 0}, 0, log);
  UITouch t;
  t.fingerId = UIItem::kSyntheticFinger;
  t.position = {960, 540};
  item.Press(t);
  EXPECT_TRUE(item.isPressed());
  EXPECT_EQ(UISystem::Get().pressedItem(), nullptr);  // not the toolkit's own press
  t.phase = TouchPhase::Stationary;
  // The toolkit does not follow this finger, so the code replaying the tap has to tell the item
  // what lies under it before moving or releasing.
  item.CurrentOverItem(UISystem::Get().RaycastItem(t.position));
  item.UpdateTouch(t);
  EXPECT_EQ(item.touch().fingerId, UIItem::kSyntheticFinger);
  item.CurrentOverItem(&item);
  item.Release();
  EXPECT_THAT(log, ElementsAre("Card.down", "Card.up", "Card.click", "Card.release"));
  item.Release();  // nothing held any more
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(UIItemTest, MarkedUiCamerasAloneTakePressesOnceOneExists) {
  std::vector<std::string> log;
  MakeItem("World", {0, 0, 0}, 0, log);
  MakeItem("Hud", kHudOrigin + Vector3(0, 300, 10), kHudLayer, log);
  EXPECT_EQ(UISystem::Get().RaycastItem({960, 540})->name(), "World");
  // Takes effect on the very next raycast, with no frame in between.
  hudCamera->gameObject().AddComponent<UICamera>();
  EXPECT_EQ(UISystem::Get().RaycastItem({960, 540}), nullptr);  // the world is left to the scene's code
  // The item is 300 above the HUD camera's origin, so it appears at 540 + 300 = 840.
  EXPECT_EQ(UISystem::Get().RaycastItem({960, 840})->name(), "Hud");
}

TEST_F(UIItemTest, TheHitBoxFollowsScaleAndCentreOrElseIsTheSpriteBounds) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("B", {0, 0, 0}, 0, log, 100);
  item.transform().SetLocalScale({2, 1, 1});
  // A width of 100 at scale 2 reaches 100 to each side: 90 is inside and 110 is outside.
  EXPECT_NE(UISystem::Get().RaycastItem({960 + 90, 540}), nullptr);
  EXPECT_EQ(UISystem::Get().RaycastItem({960 + 110, 540}), nullptr);
  item.center = {100, 0};
  // The centre offset is scaled as well: 100 * 2 = 200, so the box runs from 100 to 300 and holds
  // 290.
  EXPECT_NE(UISystem::Get().RaycastItem({960 + 290, 540}), nullptr);
  item.size = {};
  Rect r;
  EXPECT_FALSE(item.WorldHitRect(r));  // no size, no sprite: no box
  item.transform().SetLocalScale({1, 1, 1});
  auto& sprite = item.gameObject().AddComponent<Sprite>(Sprite::Kind::Sliced);
  sprite.SetDimensions({300, 50});
  sprite.SetAnchor(SpriteAnchor::LowerLeft);
  ASSERT_TRUE(item.WorldHitRect(r));
  // The centre is still {100, 0} here, yet the box equals the sprite's bounds: the offset plays no
  // part in the fallback.
  EXPECT_EQ(r, sprite.bounds());
  // Anchored at its lower left, the sprite covers 0 to 300 and 0 to 50. A box centred on the item
  // would end at 150 and miss this point.
  EXPECT_NE(UISystem::Get().RaycastItem({960 + 250, 540 + 25}), nullptr);
}

TEST_F(UIItemTest, AClickThatReplacesTheSceneFreesNothingUnderTheToolkit) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("BotaoMapaMundi", {0, 0, 0}, 0, log);
  item.OnClick.Subscribe([] { Runtime::Instance().NewEmptyScene("SeletorFasesMundial"); });
  in().InjectMouseDown({960, 540});
  // Press and release are queued before a single frame, so both are handled in it, and the handler
  // replaces the scene while the item still has "release" to raise.
  in().InjectMouseUp({960, 540});
  Frames();
  EXPECT_THAT(log, ElementsAre("BotaoMapaMundi.down", "BotaoMapaMundi.up", "BotaoMapaMundi.click",
                               "BotaoMapaMundi.release"));
  EXPECT_EQ(Runtime::Instance().activeScene().name(), "SeletorFasesMundial");
  // Further frames run the toolkit after the scene change, where a pointer kept to an item of the
  // old scene would be used.
  Frames(2);
}

TEST_F(UIItemTest, ThePressedItemGoingAwayEndsThePressQuietly) {
  std::vector<std::string> log;
  UIItem& item = MakeItem("B", {0, 0, 0}, 0, log);
  in().InjectMouseDown({960, 540});
  Frames();
  item.gameObject().SetActive(false);
  in().InjectMouseUp({960, 540});
  Frames();
  // Neither "up" nor "release" follows, so code that undoes the effect of "down" cannot count on
  // them when an item is deactivated while held.
  EXPECT_THAT(log, ElementsAre("B.down"));
  EXPECT_EQ(UISystem::Get().pressedItem(), nullptr);
}

}  // namespace
