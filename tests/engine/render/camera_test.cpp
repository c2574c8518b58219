/*
 * Checks how a camera maps world units to screen pixels and back, and how cameras are chosen and
 * filtered. The expected numbers rest on a 1920 x 1080 screen whose origin is the lower left
 * corner, with half the visible height given by orthographicSize. Tests place a camera, change its
 * size, zoom or viewport rectangle, and compare the resulting rectangles and points; the last ones
 * cover layer masks and the search for the main camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/type_info.hpp"
#include "engine/render/camera.hpp"
#include "render_test_support.hpp"

using namespace engine;
using engine::testing::ExpectRect;

namespace {

class CameraTest : public engine::testing::RenderTest {
 protected:
  // The default tag keeps a camera out of the search for the main one unless a test asks for it.
  Camera& MakeCamera(const std::string& name, Vector3 position, const std::string& tag = "Untagged") {
    GameObject& g = Make(name, position);
    g.SetTag(tag);
    return g.AddComponent<Camera>();
  }
};

// The camera stands at half of 1920 x 1080, so the rectangle it shows starts at exactly 0, 0 and
// world and screen coordinates coincide.
TEST_F(CameraTest, DefaultCameraMapsOneWorldUnitToOneScreenPixel) {
  Camera& cam = MakeCamera("Main", {960, 540, -10});
  ExpectRect(cam.ScreenExtents(), Rect(0, 0, 1920, 1080));
  EXPECT_EQ(cam.ScreenResolution(), Vector2(1920, 1080));
  EXPECT_EQ(cam.TargetResolution(), Vector2(1920, 1080));
  EXPECT_EQ(cam.ScaledResolution(), Vector2(1920, 1080));
  EXPECT_FLOAT_EQ(cam.pixelWidth(), 1920);
  EXPECT_FLOAT_EQ(cam.pixelHeight(), 1080);
}

TEST_F(CameraTest, BoundariesOfACameraShowing400By300) {
  // Centred at (100, 50), showing 400 x 300 world units.
  Camera& cam = MakeCamera("Main", {100, 50, -10});
  cam.SetScreenResolution({400, 300});
  // Half the height is 150, so 300 units are visible upwards and 300 * 400 / 300 = 400 across.
  // Around (100, 50) that puts the lower left corner at (-100, -100).
  cam.orthographicSize = 150;
  ExpectRect(cam.GetBoundaries(), Rect(-100, -100, 400, 300));
  Vector3 lowerLeft = cam.ViewportToWorldPoint({0, 0, 0});
  Vector3 upperRight = cam.ViewportToWorldPoint({1, 1, 0});
  EXPECT_EQ(lowerLeft.xy(), Vector2(-100, -100));
  EXPECT_EQ(upperRight.xy(), Vector2(300, 200));
  // Moving the camera moves the rectangle with it.
  cam.transform().SetPosition({0, 0, -10});
  ExpectRect(cam.GetBoundaries(), Rect(-200, -150, 400, 300));
}

// A screen point's z is its distance in front of the camera. For (1000, 600, 30), the offset from
// the centre is 40 and 60 pixels, or 20 and 30 units, giving (120, 80); the depth is -10 + 30 =
// 20.
TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  Camera& cam = MakeCamera("Main", {100, 50, -10});
  cam.orthographicSize = 270;  // half the design height: 2 screen pixels per world unit
  struct Case {
    Vector3 screen;
    Vector3 world;
  };
  const Case cases[] = {
      {{960, 540, 10}, {100, 50, 0}},       // centre, 10 in front of the camera
      {{0, 0, 0}, {-380, -220, -10}},       // lower left corner
      {{1920, 1080, 0}, {580, 320, -10}},   // upper right corner
      {{1000, 600, 30}, {120, 80, 20}},
  };
  for (const auto& c : cases) {
    Vector3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.screen;
    EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.screen;
    EXPECT_NEAR(w.z, c.world.z, 1e-3) << c.screen;
    Vector3 back = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2) << c.screen;
    EXPECT_NEAR(back.y, c.screen.y, 1e-2) << c.screen;
    EXPECT_NEAR(back.z, c.screen.z, 1e-3) << c.screen;
  }
  Ray ray = cam.ScreenPointToRay({960, 540, 0});
  EXPECT_EQ(ray.origin, Vector3(100, 50, -10));
  EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
}

// The visible size is divided by the factor: at 2, 1920 x 1080 becomes 960 x 540, and at 0.5 it
// becomes 3840 x 2160, both centred on the camera.
TEST_F(CameraTest, ZoomFactorAboveOneShowsLessWorld) {
  Camera& cam = MakeCamera("Main", {0, 0, -10});
  cam.SetZoomFactor(2);
  ExpectRect(cam.ScreenExtents(), Rect(-480, -270, 960, 540));
  // A screen pixel is half a world unit: the screen's right edge is 480 out.
  EXPECT_NEAR(cam.ScreenToWorldPoint({1920, 540, 0}).x, 480, 1e-3);
  cam.SetZoomFactor(0.5f);
  ExpectRect(cam.ScreenExtents(), Rect(-1920, -1080, 3840, 2160));
}

TEST_F(CameraTest, ZoomFactorStaysAboveZero) {
  Camera& cam = MakeCamera("Main", {});
  // NaN is in the list because it fails every comparison, so a plain test for values at or below
  // zero would let it through.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    cam.SetZoomFactor(bad);
    EXPECT_GT(cam.ZoomFactor(), 0.0f);
    // The extents divide by the zoom, so a stored zero would make the width infinite.
    EXPECT_TRUE(std::isfinite(cam.ScreenExtents().width));
  }
  // Through the reflection table, as a tween writes it.
  const MemberInfo* zoom = cam.Type().FindMember("ZoomFactor");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->kind, Value::Kind::Float);
  // Writing through the table has to obey the same limit as SetZoomFactor, or a tween could store
  // a negative zoom.
  zoom->set(cam, Value(-3.0f));
  EXPECT_GT(cam.ZoomFactor(), 0.0f);
  zoom->set(cam, Value(1.25f));
  EXPECT_FLOAT_EQ(zoom->get(cam).ToSingle(), 1.25f);
}

// The rectangle is in fractions of the screen, so 0.5 across is pixel 960. The camera's centre
// lands in the middle of that part: 960 + 480 = 1440 and 0 + 270 = 270.
TEST_F(CameraTest, ViewportRectMapsOntoItsPartOfTheScreen) {
  Camera& cam = MakeCamera("Inset", {0, 0, -10});
  cam.rect = Rect(0.5f, 0, 0.5f, 0.5f);  // lower right quarter
  ExpectRect(cam.pixelRect(), Rect(960, 0, 960, 540));
  // A quarter of the screen keeps the design frame's aspect.
  EXPECT_FLOAT_EQ(cam.aspect(), 960.0f / 540.0f);
  Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 1440, 1e-3);
  EXPECT_NEAR(centre.y, 270, 1e-3);
}

// Each layer is one bit of a 32-bit mask. Layers -1 and 32 have no bit, and shifting by them would
// be undefined, so they must count as unseen.
TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera& cam = MakeCamera("Hud", {});
  cam.cullingMask = (1 << 9) | (1 << 10);
  EXPECT_TRUE(cam.Sees(9));
  EXPECT_TRUE(cam.Sees(10));
  EXPECT_FALSE(cam.Sees(0));
  EXPECT_FALSE(cam.Sees(-1));
  EXPECT_FALSE(cam.Sees(32));
  cam.cullingMask = -1;
  // Layer 31 is the sign bit, which a mask of -1 sets along with all the others.
  EXPECT_TRUE(cam.Sees(31));
}

// Three cameras come before the right one and each fails for its own reason: wrong tag, disabled
// component, inactive object.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& hud = MakeCamera("HudCamera", {}, "Untagged");
  Camera& off = MakeCamera("Disabled", {}, "MainCamera");
  off.SetEnabled(false);
  Camera& hidden = MakeCamera("Hidden", {}, "MainCamera");
  hidden.gameObject().SetActive(false);
  Camera& main = MakeCamera("Main", {}, "MainCamera");
  Camera& second = MakeCamera("Second", {}, "MainCamera");
  EXPECT_EQ(Camera::main(), &main);
  auto all = Camera::allCameras();
  // The list is in creation order and leaves out the disabled and the hidden camera, but the tag
  // plays no part, so the untagged one is in it.
  EXPECT_EQ(all, (std::vector<Camera*>{&hud, &main, &second}));
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
}

}  // namespace
