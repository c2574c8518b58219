// The level camera's travel to a section, the refusals around it, and the
// section it remembers with a checkpoint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_scene_fixture.hpp"
#include "characters/camera/camera_states/camera_following_target.hpp"
#include "characters/camera/camera_states/camera_moving_to_section.hpp"
#include "engine/core/log.hpp"

namespace camera_test {
namespace {

using Assets::Scripts::Controllers::Camera::CameraStates::CameraFollowingTarget;
using Assets::Scripts::Controllers::Camera::CameraStates::CameraMovingToSection;
using engine::Vector2;

class TravelTest : public CameraSceneTest {
 protected:
  void SetUp() override {
    CameraSceneTest::SetUp();
    Frame();
  }
  // Runs the travel to its end; the view centre at the end of every step.
  std::vector<Vector2> StepEnds(double dt = 1.0 / 60.0) {
    std::vector<Vector2> ends;
    std::size_t pending = Top<CameraMovingToSection>() ? Top<CameraMovingToSection>()->PendingSteps() : 0;
    for (int i = 0; i < 10000 && !Stopped(); ++i) {
      Frame(dt);
      std::size_t now = Top<CameraMovingToSection>() ? Top<CameraMovingToSection>()->PendingSteps() : 0;
      if (now < pending) ends.push_back(ViewCentre());
      pending = now;
    }
    return ends;
  }
};

// Section 1 (3000 x 1500) is 1080 units wider than the view: without the
// panorama the camera goes to its near side, the height fraction placing
// the view between the section's bottom (y 540) and top (y 960).
TEST_F(TravelTest, AWideSectionIsReachedAtItsNearSide) {
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 1000, 0.5f, false));
  EXPECT_FALSE(camera().States()->isStateInterruptable());
  // 2400 units at 1000 per second.
  EXPECT_FLOAT_EQ(Top<CameraMovingToSection>()->Duration(), 2.4f);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FALSE(Stopped()) << "two seconds into a 2.4 s travel";
  RunUntilStopped();
  EXPECT_FLOAT_EQ(Position().x, 3360);
  EXPECT_FLOAT_EQ(Position().y, 750);
  EXPECT_FLOAT_EQ(Position().z, kStart.z);
  EXPECT_EQ(camera().LastSection(), 1);
}

// A section at most 100 units wider than the view is one centring step,
// with or without the panorama.
class NarrowSectionTest : public TravelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NarrowSectionTest, IsASingleCentringStep) {
  section(1).boundaries = {2400, 0, 2000, 1500};
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 800, 0.25f, GetParam()));
  EXPECT_EQ(Top<CameraMovingToSection>()->PendingSteps(), 1u) << "only the stop is left";
  std::vector<Vector2> ends = StepEnds();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FLOAT_EQ(ends[0].x, 3400);
  EXPECT_FLOAT_EQ(ends[0].y, 540 + 420 * 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Camera, NarrowSectionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Panorama" : "Plain"; });

// The panorama over a wide section: centre high, the far side at mid
// height, centre low, then the near side at the asked height.
TEST_F(TravelTest, ThePanoramaSweepsTheSectionBeforeSettling) {
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 2000, 0.5f, true));
  std::vector<Vector2> ends = StepEnds();
  ASSERT_EQ(ends.size(), 4u);
  const Vector2 expected[] = {{3900, 960}, {4440, 750}, {3900, 540}, {3360, 750}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(ends[i].x, expected[i].x) << "step " << i;
    EXPECT_FLOAT_EQ(ends[i].y, expected[i].y) << "step " << i;
  }
  EXPECT_TRUE(Stopped());
}

// Section 0's near side is where the camera already stands: the travel has
// no horizontal distance, takes no time and leaves the height alone.
TEST_F(TravelTest, ATravelWithoutHorizontalDistanceTakesNoTime) {
  ASSERT_TRUE(camera().MoveTo(0, 1000, 1.0f, false));
  EXPECT_FLOAT_EQ(Top<CameraMovingToSection>()->Duration(), 0);
  Frame();
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(Position(), kStart);
}

// Long frames end every step exactly where it was aimed.
class TravelFrameTimeTest : public TravelTest, public ::testing::WithParamInterface<double> {};

TEST_P(TravelFrameTimeTest, LandsOnTheSection) {
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 1000, 0.5f, true));
  std::vector<Vector2> ends = StepEnds(GetParam());
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_FLOAT_EQ(ends[1].x, 4440);
  EXPECT_FLOAT_EQ(Position().x, 3360);
  EXPECT_FLOAT_EQ(Position().y, 750);
}

INSTANTIATE_TEST_SUITE_P(Camera, TravelFrameTimeTest, ::testing::Values(1.0 / 3.0, 0.7, 2.0),
                         [](const auto& info) { return "Frame" + std::to_string(std::lround(info.param * 1000)) + "ms"; });

TEST_F(TravelTest, TheSpeedIsHeldBetween5And2000) {
  const std::pair<float, float> cases[] = {{0, 5}, {-40, 5}, {300, 300}, {1e6f, 2000}, {std::nanf(""), 5}};
  sections().UnlockSection(1);
  for (auto [asked, used] : cases) {
    camera().Stop();
    ASSERT_TRUE(camera().MoveTo(1, asked, 0.5f, false));
    EXPECT_FLOAT_EQ(Top<CameraMovingToSection>()->Speed(), used) << "asked " << asked;
  }
}

TEST_F(TravelTest, DuringATravelMoveToAndDragsAreRefusedButRemembered) {
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 1000, 0.5f, false));
  auto travel = camera().States()->PeekState();
  Frame();

  EXPECT_FALSE(camera().MoveTo(0, 1000, 0.5f, false));
  EXPECT_EQ(camera().States()->PeekState(), travel);
  EXPECT_EQ(camera().LastSection(), 0) << "the refused section is the one remembered";

  const Vector3 target = camera().CameraTarget()->position();
  camera().MoveTarget({100, 0, 0});
  camera().FollowTarget();
  EXPECT_EQ(camera().States()->PeekState(), travel);
  EXPECT_FLOAT_EQ(camera().CameraTarget()->position().x, target.x + 100) << "the drag target still moves";

  // A checkpoint set now remembers the refused section.
  checkpoints().SetCheckpoint();
  EXPECT_EQ(camera().CheckpointSection(), 0);
}

TEST_F(TravelTest, MoveToASectionThatDoesNotExistIsRefusedWithAnError) {
  engine::log::Capture log;
  EXPECT_FALSE(camera().MoveTo(9, 1000, 0.5f, false));
  EXPECT_TRUE(log.Contains("no camera section has the id 9"));
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(camera().LastSection(), 9);
  Frame();
  EXPECT_EQ(Position(), kStart);
}

// The camera remembers its section with the checkpoint and travels back to
// it, quickly and at mid height, when the checkpoint is restored.
TEST_F(TravelTest, ACheckpointRestoreTravelsBackToTheSavedSection) {
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 2000, 0.0f, false));
  RunUntilStopped();
  checkpoints().SetCheckpoint();
  EXPECT_EQ(camera().CheckpointSection(), 1);

  // The player pans back to section 0's left edge, then restarts.
  camera().SetCameraPosition({960, 540, -10});
  camera().Validate();
  ASSERT_TRUE(checkpoints().LoadCheckpoint());
  ASSERT_NE(Top<CameraMovingToSection>(), nullptr);
  EXPECT_FLOAT_EQ(Top<CameraMovingToSection>()->Speed(), 1000);
  RunUntilStopped();
  EXPECT_FLOAT_EQ(Position().x, 3360);
  EXPECT_FLOAT_EQ(Position().y, 750) << "mid height";
}

TEST_F(TravelTest, ACheckpointSetBeforeAnyTravelRestoresSection0) {
  sections().UnlockSection(1);
  checkpoints().SetCheckpoint();
  EXPECT_EQ(camera().CheckpointSection(), 0);
  camera().SetCameraPosition({4000, 900, -10});
  camera().Validate();
  ASSERT_TRUE(checkpoints().LoadCheckpoint());
  RunUntilStopped();
  // Section 0's near side from the right is its right edge.
  EXPECT_FLOAT_EQ(Position().x, 1440);
  EXPECT_FLOAT_EQ(Position().y, 600);
}

// A restore during a travel (the player restarts while the camera pans to
// a new section) replaces that travel: the camera goes back with the rest
// of the level.
TEST_F(TravelTest, ACheckpointRestoreReplacesARunningTravel) {
  checkpoints().SetCheckpoint();
  sections().UnlockSection(1);
  ASSERT_TRUE(camera().MoveTo(1, 500, 0.5f, false));
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_TRUE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(camera().LastSection(), 0);
  ASSERT_NE(Top<CameraMovingToSection>(), nullptr);
  EXPECT_FLOAT_EQ(Top<CameraMovingToSection>()->Speed(), 1000) << "the restore's own travel";
  RunUntilStopped();
  // Half a second into the pan the camera was right of section 0's
  // centre: it comes back to the section's right edge, at mid height.
  EXPECT_FLOAT_EQ(Position().x, 1440);
  EXPECT_FLOAT_EQ(Position().y, 600);
}

}  // namespace
}  // namespace camera_test
