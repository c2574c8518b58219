// The level camera's clamp into the open sections and its follow of the
// drag target.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "camera_scene_fixture.hpp"
#include "characters/camera/camera_states/camera_following_target.hpp"
#include "characters/camera/camera_states/camera_stopped.hpp"

namespace camera_test {
namespace {

using Assets::Scripts::Controllers::Camera::CameraStates::CameraFollowingTarget;
using Assets::Scripts::Controllers::Camera::CameraStates::CameraStopped;
using engine::Vector2;

using ClampTest = CameraSceneTest;

// Where the clamp leaves the camera, from a position and a view size (the
// view is 1920 x 1080 at zoom 1 and the design screen; the open area is
// section 0, 2400 x 1200).
struct ClampCase {
  const char* what;
  Vector3 from;
  float zoom;
  Vector2 screen;  // the main camera's screen (its aspect); (0, 0): the design frame
  Vector2 expected;
};

void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.what; }

class ClampCaseTest : public CameraSceneTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampCaseTest, LeavesTheView) {
  const ClampCase& c = GetParam();
  Frame();
  mainCamera().SetZoomFactor(c.zoom);
  if (c.screen.x > 0) mainCamera().SetScreenResolution(c.screen);
  camera().SetCameraPosition(c.from);
  camera().Validate();
  EXPECT_NEAR(Position().x, c.expected.x, 0.01);
  EXPECT_NEAR(Position().y, c.expected.y, 0.01);
  EXPECT_FLOAT_EQ(Position().z, c.from.z) << "depth stays";
  EXPECT_FALSE(camera().IsDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Camera, ClampCaseTest,
    ::testing::Values(ClampCase{"InsideStays", {1000, 560, -10}, 1, {}, {1000, 560}},
                      ClampCase{"PastTheRightAndTopEdges", {2000, 900, -10}, 1, {}, {1440, 660}},
                      ClampCase{"PastTheLeftAndBottomEdges", {-300, -40, -3}, 1, {}, {960, 540}},
                      // 2560 x 1440: larger than the area both ways.
                      ClampCase{"LargerBothWaysIsCentred", {50, 3000, -10}, 0.75f, {}, {1200, 600}},
                      // 2259 x 1271: only taller; x is still held at the edge.
                      ClampCase{"TallerIsCentredVertically", {3000, 0, -10}, 0.85f, {}, {2400 - 1080 / 0.85f * 16 / 18, 600}},
                      // A 4:1 screen: 4320 x 1080, only wider.
                      ClampCase{"WiderIsCentredHorizontally", {0, 2000, -10}, 1, {4320, 1080}, {1200, 660}}),
    [](const auto& info) { return std::string(info.param.what); });

// The clamp runs at the end of a frame in which something moved the
// camera, after every other update.
TEST_F(ClampTest, RunsAtTheEndOfAFrameOnlyWhenTheViewMoved) {
  Frame();
  ASSERT_FALSE(camera().IsDirty());
  camera().SetCameraPosition({5000, 540, -10});
  Frame();
  EXPECT_FLOAT_EQ(Position().x, 5000) << "nothing marked the view";
  camera().Invalidate();
  Frame();
  EXPECT_FLOAT_EQ(Position().x, 1440);
  EXPECT_FALSE(camera().IsDirty());
}

TEST_F(ClampTest, UnlockingASectionLetsTheViewIn) {
  Frame();
  camera().SetCameraPosition({3900, 750, -10});
  camera().Validate();
  EXPECT_FLOAT_EQ(Position().x, 1440);
  sections().UnlockSection(1);
  camera().SetCameraPosition({3900, 750, -10});
  camera().Validate();
  EXPECT_FLOAT_EQ(Position().x, 3900);
  EXPECT_FLOAT_EQ(Position().y, 750);
}

using FollowTest = CameraSceneTest;

TEST_F(FollowTest, TheCameraFollowsTheDragTargetAndStopsOnIt) {
  Frame();
  EXPECT_EQ(camera().CameraTarget()->position(), Position()) << "the target starts at the camera";
  // A drag of 200 screen units to the left pulls the view to the right.
  camera().MoveTarget({200, 50, 0});
  camera().FollowTarget();
  ASSERT_NE(Top<CameraFollowingTarget>(), nullptr);
  RunUntilStopped();
  EXPECT_TRUE(Stopped());
  EXPECT_NEAR(Position().x, 1160, 0.1);
  EXPECT_NEAR(Position().y, 590, 0.1);
}

TEST_F(FollowTest, TheDragDistanceIsScaledByTheWorldShownPerScreenUnit) {
  Frame();
  mainCamera().SetZoomFactor(0.5f);  // twice as much world per screen unit
  camera().ResetTargetPosition();
  camera().MoveTarget({10, -5, 7});
  Vector3 target = camera().CameraTarget()->position();
  EXPECT_FLOAT_EQ(target.x, kStart.x + 20);
  EXPECT_FLOAT_EQ(target.y, kStart.y - 10);
  EXPECT_FLOAT_EQ(target.z, kStart.z) << "a drag never moves the depth";
}

TEST_F(FollowTest, DraggingPastAnEdgeLeavesTheViewAtTheEdgeAndTheFollowGoingOn) {
  Frame();
  camera().MoveTarget({3000, 0, 0});
  camera().FollowTarget();
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_FLOAT_EQ(Position().x, 1440);
  EXPECT_NE(Top<CameraFollowingTarget>(), nullptr) << "it waits for the next press";
  // The next press resets the target to the camera: the follow ends.
  camera().ResetTargetPosition();
  Frame();
  EXPECT_TRUE(Stopped());
}

TEST_F(FollowTest, FollowingAgainKeepsTheRunningFollow) {
  Frame();
  camera().MoveTarget({100, 0, 0});
  camera().FollowTarget();
  auto first = camera().States()->PeekState();
  camera().FollowTarget();
  EXPECT_EQ(camera().States()->PeekState(), first);
  EXPECT_EQ(camera().States()->Count(), 2u);
}

// Long frames (a hitch, a slow device, the engine's 1/3 s cap, or a
// caller's own scaled delta) must not throw the camera past the target:
// the distance left never grows and the camera arrives.
class FollowFrameTimeTest : public CameraSceneTest, public ::testing::WithParamInterface<double> {};

TEST_P(FollowFrameTimeTest, TheFollowNeverOvershoots) {
  Frame();
  camera().MoveTarget({300, 100, 0});
  camera().FollowTarget();
  const Vector3 goal = camera().CameraTarget()->position();
  float left = (goal - Position()).Magnitude();
  for (int i = 0; i < 400 && !Stopped(); ++i) {
    Frame(GetParam());
    const float now = (goal - Position()).Magnitude();
    ASSERT_LE(now, left) << "frame " << i;
    ASSERT_TRUE(std::isfinite(Position().x));
    left = now;
  }
  EXPECT_TRUE(Stopped());
  EXPECT_NEAR(Position().x, goal.x, 0.1);
  EXPECT_NEAR(Position().y, goal.y, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Camera, FollowFrameTimeTest, ::testing::Values(1.0 / 60.0, 0.2, 1.0 / 3.0, 1.0, 5.0),
                         [](const auto& info) { return "Frame" + std::to_string(std::lround(info.param * 1000)) + "ms"; });

TEST_F(FollowTest, AStillFrameMovesNothing) {
  Frame();
  camera().MoveTarget({300, 0, 0});
  camera().FollowTarget();
  Frame(0.0);
  EXPECT_EQ(Position(), kStart);
  EXPECT_NE(Top<CameraFollowingTarget>(), nullptr);
}

}  // namespace
}  // namespace camera_test
