// The level camera never stays at a position that is no number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "camera_scene_fixture.hpp"

namespace camera_test {
namespace {

using NonFiniteClampTest = CameraSceneTest;

TEST_F(NonFiniteClampTest, APositionThatIsNoNumberIsRepairedInsideTheOpenArea) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The open area is section 0, 2400 x 1200; its middle is (1200, 600).
  const Vector3 cases[] = {{nan, 560, -10}, {1000, -inf, -10}, {inf, nan, -10}};
  for (const Vector3& from : cases) {
    Frame();
    camera().SetCameraPosition(from);
    camera().Validate();
    EXPECT_TRUE(std::isfinite(Position().x) && std::isfinite(Position().y));
    EXPECT_NEAR(Position().x, std::isfinite(from.x) ? 1000 : 1200, 0.01);
    EXPECT_NEAR(Position().y, std::isfinite(from.y) ? 560 : 600, 0.01);
  }
}

}  // namespace
}  // namespace camera_test
