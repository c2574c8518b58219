// The scenery scripts read from a scene file, and the operations animation
// events and level wiring call by name.

#include <gtest/gtest.h>

#include <string>

#include "effects/scenery/fake_carousel_animator.hpp"
#include "effects/scenery/global_position_locker.hpp"
#include "effects/scenery/parallax_camera.hpp"
#include "effects/scenery/position_locker.hpp"
#include "effects/scenery/rotation_once.hpp"
#include "effects/scenery/rotation_once2.hpp"
#include "effects/scenery/scale_alteration.hpp"
#include "effects/scenery/show_hide_time.hpp"
#include "effects/scenery/transform_rotation.hpp"
#include "effects/scenery/zoom_cam.hpp"
#include "effects_scene.hpp"
#include "engine/render/camera.hpp"

namespace effects_test {
namespace {

// Loads the scenery fixture and runs one frame before each test, so the tests see scripts that
// have already started: a countdown has lost one and the parallax has placed its layer. One test
// compares fields with the file's values; the other calls operations by object path, type name and
// operation name, the way scene data does, and then looks at what they changed. Loading again for
// each test keeps the calls of one out of the values of the other.
class ScenerySceneFileTest : public EffectsSceneTest {
 protected:
  void SetUp() override {
    EffectsSceneTest::SetUp();
    // A fatal failure here makes the test framework skip the test body, so the lookups by path
    // don't run on a scene that failed to load.
    ASSERT_TRUE(LoadFixture("effects_scenery"));
    Step();
  }
};

TEST_F(ScenerySceneFileTest, TheLevelDataSetsEveryScript) {
  auto& zoom = Component<ZoomCam>("Main Camera");
  EXPECT_FLOAT_EQ(zoom.VelocidadeZoom, 0.01f);
  EXPECT_EQ(zoom.zoom, 2);
  auto& parallax = Component<ParallaxCamera>("Main Camera");
  ASSERT_EQ(parallax.layers.size(), 2u);
  EXPECT_FLOAT_EQ(parallax.layers[0].speed, 0.25f);
  // Compared by address: the layer must refer to the very camera in the scene, not to one with
  // equal values.
  EXPECT_EQ(parallax.layers[0].camera.get(), &Component<engine::Camera>("Fundo"));
  EXPECT_FALSE(parallax.layers[1].camera);
  EXPECT_EQ(Component<engine::Camera>("Fundo").transform().position(), Vector3(0, 0, 0))
      << "the layer camera takes the root's depth";

  auto& locker = Component<PositionLocker>("Platform/Crate");
  EXPECT_FALSE(locker.LockX);
  EXPECT_TRUE(locker.LockY);
  EXPECT_FALSE(locker.LockZ);
  EXPECT_TRUE(Component<GlobalPositionLocker>("Platform/Sign").LockY);

  auto& carousel = Component<FakeCarouselAnimator>("Esteira");
  EXPECT_FLOAT_EQ(carousel.CurrentSpeed, -30);
  EXPECT_TRUE(carousel.screw);
  EXPECT_FLOAT_EQ(carousel.trackWidth, 200);
  EXPECT_FLOAT_EQ(carousel.trackHeight, 20);

  auto& wheel = Component<transformRotation>("Roda");
  EXPECT_FLOAT_EQ(wheel.velocidade, 45);
  EXPECT_EQ(wheel.eixo, "z");
  EXPECT_FLOAT_EQ(wheel.TempoDeEspera, 0) << "counted down once at start";

  auto& once = Component<RotationOnce>("Tampa");
  EXPECT_FLOAT_EQ(once.RotacaoMax, -45);
  EXPECT_FLOAT_EQ(once.TempoAtivacao, 2);
  EXPECT_FLOAT_EQ(Component<RotationOnce2>("Tampa").RotacaoMax, 20);
  EXPECT_FLOAT_EQ(Component<ScaleAlteration>("Fumaca").fator, 0.2f);
  auto& blink = Component<ShowHideTime>("Seta");
  EXPECT_TRUE(blink.hided);
  EXPECT_FLOAT_EQ(blink.TimeStayVisible, 2);
}

TEST_F(ScenerySceneFileTest, TheOperationsAreCalledByTheNamesTheSceneDataUses) {
  struct Row {
    const char* path;
    const char* type;
    const char* operation;
    engine::Value argument;
  };
  // An empty argument goes with the operations that take none. The scripts share the scene, so the
  // calls add up in this order.
  const Row rows[] = {
      {"Tampa", "RotationOnce2", "Roda", {}},
      {"Main Camera", "ZoomCam", "setZoom", engine::Value(1)},
      {"Main Camera", "ZoomCam", "Zoom", {}},
      {"Roda", "transformRotation", "giraAngulo", engine::Value(30.0f)},
      {"Roda", "transformRotation", "downTime", {}},
      {"Fumaca", "ScaleAlteration", "downTime", {}},
      {"Fumaca", "ScaleAlteration", "alteraEscala", engine::Value(2.0f)},
      {"Main Camera", "ParallaxCamera", "ResetOffsets", {}},
  };
  for (const Row& r : rows) {
    auto* g = engine::Runtime::Instance().activeScene().Find(r.path);
    ASSERT_NE(g, nullptr);
    // The cast gives null both for a type name not found on the object and for a component that
    // isn't a behaviour, and the check below stops on either.
    auto* b = dynamic_cast<engine::Behaviour*>(g->GetComponentByTypeName(r.type));
    ASSERT_NE(b, nullptr) << r.type;
    // The result says only that the operation was accepted under its name; what it did is checked
    // after the loop.
    EXPECT_TRUE(b->CallOperation(r.operation, r.argument)) << r.type << "." << r.operation;
  }
  // No frame has run since the loop, so these values come from the calls alone: zoom went from the
  // file's 2 to 1, and the wheel's wait from 0 to -1.
  EXPECT_EQ(Component<RotationOnce2>("Tampa").ativa, 1);
  EXPECT_EQ(Component<ZoomCam>("Main Camera").zoom, 1);
  EXPECT_FLOAT_EQ(Component<transformRotation>("Roda").TempoDeEspera, -1);
  EXPECT_FLOAT_EQ(Component<ScaleAlteration>("Fumaca").time, 1) << "3, once at start, once by name";
}

}  // namespace
}  // namespace effects_test
