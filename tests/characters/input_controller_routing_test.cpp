// Where a press goes: a tap, a camera pan, the HUD part under it, or
// nowhere (the top HUD, an overlay's claim).

#include <functional>

#include "input_controller_test_scene.hpp"
#include "engine/core/log.hpp"

namespace input_test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(InputControllerTest, DragThresholdSeparatesTapsFromPans) {
  struct Case {
    const char* name;
    float dragEpslon;
    std::vector<Vector2> path;  // pointer positions after the press at the centre
    bool tap;
    Vector3 targetShift;  // of the camera's drag target from where the press began
  };
  const Vector2 c = kScreenCentre;
  const Case cases[] = {
      {"exactly 5 to the right", 5, {{c.x + 5, c.y}}, true, {0, 0, 0}},
      {"5 along a diagonal", 5, {{c.x + 3, c.y + 4}}, true, {0, 0, 0}},
      {"wandering within 5", 5, {{c.x - 4, c.y}, {c.x + 4, c.y + 2}, {c.x, c.y}}, true, {0, 0, 0}},
      {"6 to the right", 5, {{c.x + 6, c.y}}, false, {-6, 0, 0}},
      {"6 down", 5, {{c.x, c.y - 6}}, false, {0, 6, 0}},
      // Once a drag, always a drag: coming back to the start is no tap.
      {"out and back", 5, {{c.x + 10, c.y}, {c.x, c.y}}, false, {0, 0, 0}},
      {"level data widens the threshold", 20, {{c.x + 15, c.y}}, true, {0, 0, 0}},
      {"past the wider threshold", 20, {{c.x + 21, c.y}}, false, {-21, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    input_->DragEpslon = k.dragEpslon;
    taps().clear();
    const Vector3 before = CameraPosition();
    MousePress(c, k.path);
    if (k.tap) {
      ASSERT_EQ(taps().size(), 1u);
      ExpectNear(taps()[0], {c.x, c.y, 0});  // where the press began
    } else {
      EXPECT_TRUE(taps().empty());
    }
    ExpectNear(TargetPosition() - before, k.targetShift);
    EXPECT_FALSE(input_->IsDragging());  // cleared by the release
    // Let a pan come to rest before the next press.
    for (int i = 0; i < 120; ++i) Frame();
  }
}

TEST_F(InputControllerTest, FirstDragFramePassesOnlyItsOwnMovement) {
  const Vector2 c = kScreenCentre;
  const Vector3 start = CameraPosition();
  input().InjectMouseDown(c);
  Frame();
  input().InjectMouseMove({c.x + 3, c.y});
  Frame();
  EXPECT_FALSE(input_->IsDragging());
  ExpectNear(TargetPosition() - start, {0, 0, 0});

  input().InjectMouseMove({c.x + 9, c.y});  // 6 more this frame, 9 in all
  Frame();
  EXPECT_TRUE(input_->IsDragging());
  EXPECT_TRUE(input_->LastClick.IsDragged);
  ExpectNear(TargetPosition() - start, {-6, 0, 0});

  input().InjectMouseMove({c.x + 12, c.y - 2});
  Frame();
  ExpectNear(TargetPosition() - start, {-9, 2, 0});

  // The view follows the finger: the camera eases towards the target.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(CameraPosition().x, start.x - 9, 0.2f);
  EXPECT_NEAR(CameraPosition().y, start.y + 2, 0.2f);

  input().InjectMouseUp({c.x + 12, c.y - 2});
  Frame();
  EXPECT_TRUE(taps().empty());
  EXPECT_FALSE(input_->IsDragging());
}

TEST_F(InputControllerTest, NextPressStartsTheDragTargetAtTheCamera) {
  const Vector2 c = kScreenCentre;
  MousePress(c, {{c.x + 50, c.y}});
  for (int i = 0; i < 3; ++i) Frame();  // the camera is still on its way
  const Vector3 camera = CameraPosition();
  input().InjectMouseDown(c);
  Frame();
  // The target jumped to where the camera stood at the press (the camera
  // may already be following it again within the frame).
  EXPECT_NEAR(TargetPosition().x, camera.x, 2.0f);
  input().InjectMouseUp(c);
  Frame();
  EXPECT_EQ(taps().size(), 1u);
}

// A press that begins on the top HUD, or on a point an overlay claims, is
// nobody's: wherever the pointer goes afterwards (over the HUD part, far
// across the level), no handler call, no pan and no tap follow.
TEST_F(InputControllerTest, TopHudAndOverlayPressesAreIgnoredForTheirWholeDuration) {
  struct Case {
    const char* name;
    std::function<void(InputControllerTest&)> claim;
  };
  const Vector2 press{300, 900};
  const Case cases[] = {
      {"top HUD layer under the main camera",
       [press](InputControllerTest& t) { t.ColliderAt("PauseButton", "TOPHUD", kMainCameraPosition, press); }},
      {"overlay claims the point",
       [press](InputControllerTest&) {
         InputController::OverlayRaycastHitPredicate = [press](Vector2 p) { return Vector2::Distance(p, press) < 20; };
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    RecordingHandler& hud = HudPartAt({1200, 900});
    k.claim(*this);
    const Vector3 before = CameraPosition();

    engine::log::Capture log;
    MousePress(press, {{1200, 900}, {1500, 300}, {1200, 900}});
    EXPECT_TRUE(input_->LastClick.IsTopHudClick);
    EXPECT_TRUE(hud.calls.empty());
    EXPECT_TRUE(taps().empty());
    ExpectNear(TargetPosition(), before);
    ExpectNear(CameraPosition(), before);

    // A press elsewhere is a tap again.
    MousePress(kScreenCentre, {});
    EXPECT_EQ(taps().size(), 1u);
    EXPECT_FALSE(input_->LastClick.IsTopHudClick);
    TearDown();
  }
}

TEST_F(InputControllerTest, OverlayClaimIsLoggedAndAskedWithTheScreenPoint) {
  std::vector<Vector2> asked;
  InputController::OverlayRaycastHitPredicate = [&asked](Vector2 p) {
    asked.push_back(p);
    return p.x < 100;
  };
  engine::log::Capture log;
  MousePress({50, 60}, {});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FLOAT_EQ(asked[0].x, 50);
  EXPECT_FLOAT_EQ(asked[0].y, 60);
  // Other services may log while the frames run (the game services' sign-in);
  // the claim itself is logged once.
  auto infos = log.Texts(engine::log::Level::Info);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "quillet input hit"), 1);
  EXPECT_TRUE(input_->OverlayRaycastHit());  // the pointer is still on the claimed point
  EXPECT_TRUE(taps().empty());

  InputController::OverlayRaycastHitPredicate = nullptr;
  EXPECT_FALSE(input_->OverlayRaycastHit());
}

TEST_F(InputControllerTest, HudPressReachesItsHandlerForItsWholeDuration) {
  RecordingHandler& minimap = HudPartAt({1700, 100});
  const Vector3 before = CameraPosition();

  input().InjectMouseDown({1700, 100});
  Frame();
  EXPECT_TRUE(input_->LastClick.IsHudClick);
  EXPECT_EQ(input_->UiHandler(), &minimap);
  input().InjectMouseMove({1703, 100});  // within the threshold: not passed on
  Frame();
  input().InjectMouseMove({1710, 100});  // a drag from here: this frame's 7
  Frame();
  input().InjectMouseMove({1800, 300});  // off the minimap, still its press
  Frame();
  input().InjectMouseUp({1800, 300});
  Frame();

  ASSERT_EQ(minimap.calls.size(), 4u);
  EXPECT_EQ(minimap.calls[0].what, "down");
  ExpectNear(minimap.calls[0].value, {1700, 100, 0});
  EXPECT_EQ(minimap.calls[1].what, "drag");
  ExpectNear(minimap.calls[1].value, {7, 0, 0});
  EXPECT_EQ(minimap.calls[2].what, "drag");
  ExpectNear(minimap.calls[2].value, {90, 200, 0});
  EXPECT_EQ(minimap.calls[3].what, "up");
  ExpectNear(minimap.calls[3].value, {1800, 300, 0});
  EXPECT_TRUE(taps().empty());
  ExpectNear(TargetPosition(), before);

  // A short press on it is no tap either: down and up only.
  minimap.calls.clear();
  MousePress({1700, 100}, {{1702, 101}});
  ASSERT_EQ(minimap.calls.size(), 2u);
  EXPECT_EQ(minimap.calls[0].what, "down");
  EXPECT_EQ(minimap.calls[1].what, "up");
  ExpectNear(minimap.calls[1].value, {1702, 101, 0});
  EXPECT_TRUE(taps().empty());
}

TEST_F(InputControllerTest, HudObjectWithoutHandlerSwallowsThePress) {
  ColliderAt("Decoration", "HUD", kHudCameraPosition, {1700, 100});
  const Vector3 before = CameraPosition();
  MousePress({1700, 100}, {});
  MousePress({1700, 100}, {{1750, 100}, {1900, 400}});
  EXPECT_TRUE(input_->LastClick.IsHudClick);
  EXPECT_EQ(input_->UiHandler(), nullptr);
  EXPECT_TRUE(taps().empty());
  ExpectNear(TargetPosition(), before);
}

// The HUD is looked for through the HUD camera and the top HUD through the
// main camera: a HUD collider under the main camera's view is level, not HUD.
TEST_F(InputControllerTest, EachLayerIsLookedForThroughItsOwnCamera) {
  RecordingHandler& misplaced =
      ColliderAt("Misplaced", "HUD", kMainCameraPosition, {600, 600}).AddComponent<RecordingHandler>();
  ColliderAt("MisplacedTop", "TOPHUD", kHudCameraPosition, {800, 600});
  MousePress({600, 600}, {});
  MousePress({800, 600}, {});
  EXPECT_TRUE(misplaced.calls.empty());
  EXPECT_EQ(taps().size(), 2u);
}

TEST_F(InputControllerTest, IsRegisteredWithItsSceneField) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("InputController");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("DragEpslon"), nullptr);
  auto made = type->Create();
  auto* controller = dynamic_cast<InputController*>(made.get());
  ASSERT_NE(controller, nullptr);
  EXPECT_FLOAT_EQ(controller->DragEpslon, 5);
}

}  // namespace
}  // namespace input_test
