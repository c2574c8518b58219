// What counts as one press: the first touch only, a click within one frame,
// presses the controller never saw begin, and the road of a scripted finger.

#include "input_controller_test_scene.hpp"

namespace input_test {
namespace {

using engine::TouchPhase;

TEST_F(InputControllerTest, ClickWithinOneFrameIsATapAtThePressPoint) {
  input().InjectMouseMove({100, 100});
  Frame();
  input().InjectMouseDown({400, 300});
  input().InjectMouseUp({400, 300});
  Frame();
  ASSERT_EQ(taps().size(), 1u);
  EXPECT_FLOAT_EQ(taps()[0].x, 400);
  EXPECT_FLOAT_EQ(taps()[0].y, 300);
  EXPECT_FALSE(input_->IsDragging());
}

TEST_F(InputControllerTest, TouchTapsAndPansLikeTheMouse) {
  input().InjectTouch(0, TouchPhase::Began, {400, 300});
  Frame();
  input().InjectTouch(0, TouchPhase::Moved, {404, 303});
  Frame();
  input().InjectTouch(0, TouchPhase::Ended, {404, 303});
  Frame();
  ASSERT_EQ(taps().size(), 1u);
  EXPECT_FLOAT_EQ(taps()[0].x, 400);

  const Vector3 before = CameraPosition();
  input().InjectTouch(0, TouchPhase::Began, {400, 300});
  Frame();
  input().InjectTouch(0, TouchPhase::Moved, {430, 300});
  Frame();
  EXPECT_NEAR(TargetPosition().x - before.x, -30, 1e-3f);
  input().InjectTouch(0, TouchPhase::Ended, {430, 300});
  Frame();
  EXPECT_EQ(taps().size(), 1u);
  EXPECT_FALSE(input_->IsDragging());
}

// With two fingers down only the first is read; when it lifts, the finger
// left over is the rest of no press: it neither jumps the camera from the
// first finger's point nor taps that point a second time.
TEST_F(InputControllerTest, OnlyTheFirstTouchIsReadAndTheFingerLeftOverIsNoPress) {
  const Vector3 before = CameraPosition();
  input().InjectTouch(0, TouchPhase::Began, {400, 300});
  input().InjectTouch(1, TouchPhase::Began, {1400, 800});
  Frame();
  input().InjectTouch(1, TouchPhase::Moved, {1600, 900});
  Frame();
  EXPECT_FALSE(input_->IsDragging());
  input().InjectTouch(0, TouchPhase::Ended, {400, 300});
  Frame();
  ASSERT_EQ(taps().size(), 1u);
  EXPECT_FLOAT_EQ(taps()[0].x, 400);

  input().InjectTouch(1, TouchPhase::Moved, {1700, 900});
  Frame();
  input().InjectTouch(1, TouchPhase::Ended, {1700, 900});
  Frame();
  EXPECT_EQ(taps().size(), 1u);
  EXPECT_FALSE(input_->IsDragging());
  EXPECT_NEAR(TargetPosition().x, before.x, 1e-3f);
  EXPECT_NEAR(TargetPosition().y, before.y, 1e-3f);
}

// A press already down when the controller starts listening (here: while
// it was disabled) is not one of its presses.
TEST_F(InputControllerTest, PressBegunWhileDisabledIsIgnored) {
  input_->SetEnabled(false);
  input().InjectMouseDown({400, 300});
  Frame();
  input_->SetEnabled(true);
  input().InjectMouseMove({700, 300});
  Frame();
  input().InjectMouseUp({700, 300});
  Frame();
  EXPECT_TRUE(taps().empty());
  EXPECT_NEAR(TargetPosition().x, CameraPosition().x, 1e-3f);

  // Disabling mid-press ends it: the release after re-enabling taps nothing.
  input().InjectMouseDown({400, 300});
  Frame();
  input_->SetEnabled(false);
  Frame();
  input_->SetEnabled(true);
  input().InjectMouseUp({400, 300});
  Frame();
  EXPECT_TRUE(taps().empty());

  MousePress({400, 300}, {});
  EXPECT_EQ(taps().size(), 1u);
}

TEST_F(InputControllerTest, ScriptedFingerTapsAndPans) {
  ASSERT_TRUE(input().LoadScript(TDQ_SOURCE_DIR "/tests/fixtures/input/input_controller_taps_and_pan.json"));
  const Vector3 before = CameraPosition();
  Vector3 targetAfterPan{};
  for (int i = 0; i < 30; ++i) {
    Frame();
    if (engine::Time::frameCount() == 17) targetAfterPan = TargetPosition();
  }
  EXPECT_TRUE(input().scriptFinished());
  ASSERT_EQ(taps().size(), 2u);
  EXPECT_FLOAT_EQ(taps()[0].x, 400);
  EXPECT_FLOAT_EQ(taps()[0].y, 300);
  EXPECT_FLOAT_EQ(taps()[1].x, 700);  // the wobble taps where it began
  EXPECT_FLOAT_EQ(taps()[1].y, 500);
  EXPECT_NEAR(targetAfterPan.x - before.x, -60, 1e-3f);
  EXPECT_NEAR(targetAfterPan.y - before.y, 0, 1e-3f);
}

}  // namespace
}  // namespace input_test
