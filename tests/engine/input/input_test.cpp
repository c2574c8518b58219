/*
 * Injects mouse, touch, key and window events into Input and checks the state a game would read
 * after the next frame. An injected event shows only once Step has run a frame. Down and up flags
 * last for that one frame, while held state stays until the release. Mouse and touches feed one
 * shared pointer, which follows a touch when there is one. The runtime is reset around each test,
 * so no press carries over.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Input::Get().SetScreenSize(800, 600);
  }
  void TearDown() override { Runtime::Reset(); }
  static void Step() { Runtime::Instance().Frame(1.0 / 60); }
  static Input& in() { return Input::Get(); }
};

// Both events arrive before the frame runs. They must show together, or a click faster than a
// frame would be lost.
TEST_F(InputTest, MouseClickWithinOneFrameIsDownAndUpInThatFrame) {
  in().InjectMouseDown({10, 20});
  in().InjectMouseUp({10, 20});
  Step();
  const Pointer& p = in().pointer();
  EXPECT_TRUE(p.down);
  EXPECT_TRUE(p.up);
  EXPECT_FALSE(p.held);
  EXPECT_FALSE(p.isTouch);
  EXPECT_EQ(p.position, Vector2(10, 20));
  Step();
  EXPECT_FALSE(in().pointer().down);
  EXPECT_FALSE(in().pointer().up);
}

TEST_F(InputTest, MousePressHeldOverFramesThenReleased) {
  in().InjectMouseDown({5, 5});
  Step();
  EXPECT_TRUE(in().GetMouseButtonDown(0));
  // The button counts as pressed from its down frame on, but no longer in the frame of its
  // release.
  EXPECT_TRUE(in().GetMouseButton(0));
  in().InjectMouseMove({9, 5});
  Step();
  EXPECT_FALSE(in().GetMouseButtonDown(0));
  EXPECT_TRUE(in().pointer().held);
  EXPECT_EQ(in().mousePosition(), Vector2(9, 5));
  in().InjectMouseUp({9, 6});
  Step();
  EXPECT_TRUE(in().GetMouseButtonUp(0));
  EXPECT_FALSE(in().GetMouseButton(0));
  EXPECT_TRUE(in().pointer().up);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
  std::vector<TouchPhase> phases;
  // Notes the phase of the first touch. Canceled stands for "no touch", as this test never injects
  // that phase.
  auto record = [&] { phases.push_back(in().touchCount() ? in().GetTouch(0).phase : TouchPhase::Canceled); };
  in().InjectTouch(0, TouchPhase::Began, {50, 50});
  Step();
  record();
  // No event came in, so a finger that has just landed turns stationary.
  Step();
  record();
  in().InjectTouch(0, TouchPhase::Moved, {60, 50});
  Step();
  record();
  // Movement since the previous frame: from 50 to 60 along x.
  EXPECT_EQ(in().GetTouch(0).deltaPosition, Vector2(10, 0));
  in().InjectTouch(0, TouchPhase::Ended, {60, 50});
  Step();
  record();
  // An ended touch is still listed for its last frame and is gone in the next.
  Step();
  EXPECT_EQ(in().touchCount(), 0);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                              TouchPhase::Ended}));
}

TEST_F(InputTest, TouchLiftedInTheFrameItLandedStillShowsBeganFirst) {
  in().InjectTouch(0, TouchPhase::Began, {1, 1});
  in().InjectTouch(0, TouchPhase::Ended, {1, 1});
  Step();
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in().pointer().down);
  // A touch has just one phase per frame, so the lift waits for the following frame. Code that
  // looks for Began or Ended thus sees both.
  Step();
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in().pointer().up);
}

TEST_F(InputTest, PointerFollowsTheFirstTouchWithTwoFingersDown) {
  // Finger 3 lands before finger 1: the pointer follows the order of landing, not the lowest id.
  // The mouse move must not pull it away from the touch.
  in().InjectTouch(3, TouchPhase::Began, {10, 10});
  in().InjectTouch(1, TouchPhase::Began, {90, 90});
  in().InjectMouseMove({500, 500});
  Step();
  EXPECT_EQ(in().pointer().touchCount, 2);
  EXPECT_TRUE(in().pointer().isTouch);
  EXPECT_EQ(in().pointer().position, Vector2(10, 10));
  // Index 1 is the second finger to land, which happens to have id 1.
  EXPECT_EQ(in().GetTouch(1).fingerId, 1);
}

TEST_F(InputTest, WindowCoordinatesAreFlippedAndLetterboxedOntoTheScreen) {
  // Window y grows downwards and screen y upwards, so the window's top edge is y = 600.
  EXPECT_EQ(in().WindowToScreen(0, 0), Vector2(0, 600));
  EXPECT_EQ(in().WindowToScreen(800, 600), Vector2(800, 0));
  in().SetWindowSize(400, 300);  // a window at half the game's resolution
  // Scaled by two and flipped: x = 100 * 2 and y = 600 - 75 * 2. The normalized point below is the
  // same spot, a quarter of the way across and down.
  EXPECT_EQ(in().WindowToScreen(100, 75), Vector2(200, 450));
  EXPECT_EQ(in().NormalizedToScreen(0.25f, 0.25f), Vector2(200, 450));
  // A square window letterboxes a wide screen: bars above and below.
  in().SetScreenSize(1920, 1080);
  in().SetWindowSize(1000, 1000);
  EXPECT_EQ(in().WindowToScreen(500, 500), Vector2(960, 540));
  // The picture is 1000 wide and 1000 * 1080 / 1920 = 562.5 high, which leaves bars of (1000 -
  // 562.5) / 2 = 218.75. This point is the picture's top left corner.
  Vector2 topLeft = in().WindowToScreen(0, 218.75f);
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 1080, 1e-3);
  // Points on a bar are not clamped, so they lie outside the screen's range.
  EXPECT_GT(in().WindowToScreen(500, 10).y, 1080);  // on the upper bar
}

TEST_F(InputTest, BackKeyIsEscapeOrTheAndroidBackKey) {
  in().InjectBackKey();
  Step();
  EXPECT_TRUE(in().backKeyDown());
  Step();
  EXPECT_FALSE(in().backKeyDown());
  in().InjectKey(SDLK_AC_BACK, true);
  Step();
  EXPECT_TRUE(in().backKeyDown());
  in().InjectKey(SDLK_AC_BACK, true);  // held: no second down
  Step();
  EXPECT_FALSE(in().backKeyDown());
  // A repeated press gives no new down, but the key still counts as held because no release was
  // injected.
  EXPECT_TRUE(in().GetKey(SDLK_AC_BACK));
}

// Records each pause and resume in order, so a doubled call would show up as an extra entry.
class PauseProbe : public Behaviour {
 public:
  std::vector<bool> calls;
  void OnPause(bool p) override { calls.push_back(p); }
};

TEST_F(InputTest, FocusLossPausesOnceAndReturnResumesAndCloseQuits) {
  auto& probe = Runtime::Instance().NewEmptyScene().CreateObject("P").AddComponent<PauseProbe>();
  Step();
  // Minimising a window can report a loss twice. The second must not pause again, nor the second
  // gain resume again, so the probe expects exactly one call of each.
  in().Inject(InputEvent::Of(InputEvent::Type::FocusLost));  // minimised ...
  in().Inject(InputEvent::Of(InputEvent::Type::FocusLost));  // ... and focus lost
  Step();
  EXPECT_TRUE(Runtime::Instance().paused());
  in().Inject(InputEvent::Of(InputEvent::Type::FocusGained));
  in().Inject(InputEvent::Of(InputEvent::Type::FocusGained));
  Step();
  EXPECT_FALSE(Runtime::Instance().paused());
  EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
  in().Inject(InputEvent::Of(InputEvent::Type::Quit));
  Step();
  EXPECT_TRUE(Runtime::Instance().quitRequested());
}

TEST_F(InputTest, HeadlessRunsDoNotTouchSdl) { EXPECT_FALSE(in().pumpsSdlEvents()); }

}  // namespace
