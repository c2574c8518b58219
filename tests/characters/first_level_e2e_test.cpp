// The first playable level end to end: the scene file loaded as the
// executable loads it, played headless with input scripts.

#include <gtest/gtest.h>

#include "first_level_fixture.hpp"

namespace first_level_test {
namespace {

using FirstLevelE2E = FirstLevelTest;

TEST_F(FirstLevelE2E, NothingIsSelectedBeforeATenthOfASecondAndTuxaAfter) {
  // A tap in the first frames does nothing: there is no one to walk yet.
  input().InjectMouseDown({1400, 500});
  Frames(1);
  input().InjectMouseUp({1400, 500});
  Frames(4);  // 5 frames: 0.083 s
  EXPECT_EQ(SelectedName(), "none");
  Frames(3);  // 8 frames: 0.133 s
  EXPECT_EQ(SelectedName(), "Tuxa");
  EXPECT_TRUE(Get("Tuxa").IsSelectedLook());
  Frames(60);
  EXPECT_NEAR(Get("Tuxa").X(), 200, 1) << "the early tap was dropped, not kept for later";
}

TEST_F(FirstLevelE2E, ATapOnTheFloorWalksTuxaThereAndATapOnDruvSelectsHim) {
  ASSERT_TRUE(input().LoadScript(Fixture("first_level_walk_and_select.json")));
  Frames(390);
  EXPECT_EQ(SelectedName(), "Tuxa");
  EXPECT_NEAR(Get("Tuxa").X(), 600, 5);
  EXPECT_NEAR(Get("Druv").X(), 450, 1);
  EXPECT_NEAR(Get("Qub").X(), 700, 1);

  Frames(30);
  EXPECT_EQ(SelectedName(), "Druv");
  EXPECT_TRUE(Get("Druv").IsSelectedLook());
  EXPECT_FALSE(Get("Tuxa").IsSelectedLook());
  Frames(60);
  EXPECT_NEAR(Get("Druv").X(), 450, 1) << "selecting is not walking";
  EXPECT_NEAR(Get("Tuxa").X(), 600, 5);
  EXPECT_TRUE(input().scriptFinished());
}

TEST_F(FirstLevelE2E, FivePixelsIsATapSixPansAndTheCameraStaysInTheOpenSection) {
  ASSERT_TRUE(input().LoadScript(Fixture("first_level_drag_threshold.json")));
  const Vector3 start = CameraPosition();
  ASSERT_NEAR(start.x, 760, 0.01);

  Frames(70);
  EXPECT_NEAR(CameraPosition().x, start.x + 6, 0.5) << "a 6-pixel drag pans";
  EXPECT_NEAR(CameraPosition().y, start.y, 0.01);
  EXPECT_NEAR(Get("Tuxa").X(), 200, 1) << "and is no tap";

  // The 5-pixel drag at frame 80 is a tap at its press point: (1000, 600)
  // on screen, x 806 in the world with the camera 6 to the right.
  Frames(520);
  EXPECT_NEAR(Get("Tuxa").X(), 806, 5);
  EXPECT_NEAR(CameraPosition().x, start.x + 6, 0.5) << "a tap does not pan";

  // A drag of 1700 pixels to the left asks for the camera at x 2466; the
  // open section (x -200 to 2680) holds a 1920-wide view up to x 1720.
  Frames(200);
  EXPECT_NEAR(CameraPosition().x, 1720, 0.5);
  EXPECT_NEAR(CameraPosition().y, start.y, 0.01) << "the section is exactly the view's height";
  EXPECT_NEAR(Get("Tuxa").X(), 806, 5);
}

TEST_F(FirstLevelE2E, APressOnTheTopBarDoesNothing) {
  ASSERT_TRUE(input().LoadScript(Fixture("first_level_top_hud.json")));
  const Vector3 start = CameraPosition();
  Frames(120);
  EXPECT_EQ(SelectedName(), "Tuxa");
  EXPECT_NEAR(Get("Tuxa").X(), 200, 1) << "no walk";
  EXPECT_NEAR(CameraPosition().x, start.x, 0.01) << "no pan";
  EXPECT_NEAR(CameraPosition().y, start.y, 0.01);
  EXPECT_TRUE(input().scriptFinished());
}

}  // namespace
}  // namespace first_level_test
