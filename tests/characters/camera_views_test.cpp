// The level camera's views: the cameras it finds when created, the main
// camera's position, and the world rectangle each camera shows.

#include <gtest/gtest.h>

#include "characters/camera/camera_controller.hpp"
#include "characters/character_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/game_types.hpp"
#include "game/managers/controller_manager.hpp"
#include "game/managers/managers.hpp"
#include "tween/tween.hpp"

namespace {

using Assets::Scripts::Managers::ControllerManager;
using Assets::Scripts::Managers::Managers;
using engine::Rect;
using engine::Vector3;

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

// Builds its scene by hand instead of loading a level, so each test decides which cameras exist.
// Create the cameras before calling Controller, because the controller looks them up once, at its
// creation.
class CameraViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime, tweens and managers are process-wide, so they are reset both here and in
    // TearDown to keep one test's objects out of the next.
    engine::Runtime::Reset();
    Tweening::Tween::ResetForTests();
    Managers::ResetForTests();
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(registry);
    engine::RegisterRenderTypes(registry);
    RegisterGameTypes(registry);
    RegisterCharacterTypes(registry);
    scene = &engine::Runtime::Instance().NewEmptyScene("labFase01");
  }
  void TearDown() override {
    Managers::ResetForTests();
    engine::Runtime::Reset();
    Tweening::Tween::ResetForTests();
  }

  // A main camera centred at (100, 50) showing 400 x 300 world units.
  engine::Camera& MainCamera() {
    engine::GameObject& object = scene->CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({100, 50, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetScreenResolution({400, 300});
    // The orthographic size is half the view's height: 150 gives 300 units, and the 400:300 screen
    // widens that to 400.
    camera.orthographicSize = 150;
    return camera;
  }
  engine::Camera& HudCamera(const std::string& name = "HudCamera") {
    engine::GameObject& object = scene->CreateObject(name);
    // Far from the main camera, so a rectangle taken from the wrong camera can't match by chance.
    object.transform().SetPosition({5000, 0, 0});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetScreenResolution({1920, 1080});
    return camera;
  }
  // The controller under "Controllers", created last as in a level file
  // (its views are found when it is created).
  CameraController& Controller(const std::string& hudName = {}) {
    engine::GameObject& root = scene->CreateObject("Controllers");
    engine::GameObject& object = scene->CreateObject("CameraController", &root.transform());
    // The target has to exist before the controller is activated, since it is found in the same
    // look-up as the cameras.
    scene->CreateObject("CameraTarget", &object.transform());
    // Adding the component to an inactive object delays its creation step until SetActive(true),
    // which leaves room to set HudCameraName before the look-up reads it.
    object.SetActive(false);
    auto& controller = object.AddComponent<CameraController>();
    // An empty argument keeps the component's own default name, the one that finds "HudCamera".
    if (!hudName.empty()) controller.HudCameraName = hudName;
    object.SetActive(true);
    return controller;
  }

  // Borrowed from the runtime, so it is valid only until TearDown resets it.
  engine::Scene* scene = nullptr;
};

TEST_F(CameraViewsTest, TheMainCameraShowsTheRectangleAroundItsPosition) {
  engine::Camera& main = MainCamera();
  engine::Camera& hud = HudCamera();
  CameraController& controller = Controller();
  EXPECT_EQ(controller.Camera(), &main);
  EXPECT_EQ(controller.HudCamera(), &hud);
  // The rectangle starts at the lower left corner: 100 - 400 / 2 = -100 and 50 - 300 / 2 = -100.
  ExpectRect(controller.GetCamBoundaries(), {-100, -100, 400, 300});
  ExpectRect(controller.GetHudCamBoundaries(), {5000 - 960, -540, 1920, 1080});
}

TEST_F(CameraViewsTest, MovingTheCameraMovesOnlyTheMainCamera) {
  engine::Camera& main = MainCamera();
  HudCamera();
  CameraController& controller = Controller();
  const Rect hudBefore = controller.GetHudCamBoundaries();
  controller.SetCameraPosition({0, 0, -10});
  EXPECT_EQ(controller.CameraPosition(), Vector3(0, 0, -10));
  EXPECT_EQ(main.transform().position(), Vector3(0, 0, -10));
  // Centred on the origin, the same 400 x 300 view now starts at (-200, -150).
  ExpectRect(controller.GetCamBoundaries(), {-200, -150, 400, 300});
  ExpectRect(controller.GetHudCamBoundaries(), hudBefore);
  EXPECT_EQ(controller.transform().position(), Vector3(0, 0, 0)) << "the controller's own object stays";
}

TEST_F(CameraViewsTest, ThePositionIsATweenableProperty) {
  MainCamera();
  CameraController& controller = Controller();
  // The property is found by its name and set through a generic Value, with no direct call to the
  // setter, so renaming it breaks this path without a compile error.
  const engine::MemberInfo* member = controller.Type().FindMember("CameraPosition");
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->kind, engine::Value::Kind::Vector3);
  member->set(controller, engine::Value(Vector3(7, 8, -10)));
  EXPECT_EQ(controller.CameraPosition(), Vector3(7, 8, -10));
}

TEST_F(CameraViewsTest, TargetAndToolkitCameraAreFoundAtCreation) {
  engine::Camera& main = MainCamera();
  CameraController& controller = Controller();
  ASSERT_NE(controller.CameraTarget(), nullptr);
  EXPECT_EQ(controller.CameraTarget()->gameObject().name(), "CameraTarget");
  EXPECT_EQ(CameraController::ToolkitCamera(), &main);
  // The target resolution is the fixed design size, while the scaled one follows the 400 x 300
  // screen set on the camera.
  EXPECT_EQ(CameraController::ToolkitCamera()->TargetResolution(), engine::Vector2(1920, 1080));
  EXPECT_EQ(CameraController::ToolkitCamera()->ScaledResolution(), engine::Vector2(400, 300));
}

TEST_F(CameraViewsTest, TheHudCameraNameIsSceneData) {
  MainCamera();
  // A decoy with the default name: a controller that ignored the scene's value would pick this
  // one.
  HudCamera("HudCamera");
  engine::Camera& other = HudCamera("CameraHUD");
  EXPECT_EQ(Controller("CameraHUD").HudCamera(), &other);
}

TEST_F(CameraViewsTest, WithoutCamerasTheViewsAreEmptyAndNothingBreaks) {
  // Capturing starts before the controller is created, so messages logged during its creation are
  // kept too.
  engine::log::Capture log;
  CameraController& controller = Controller();
  EXPECT_EQ(controller.Camera(), nullptr);
  EXPECT_EQ(controller.HudCamera(), nullptr);
  ExpectRect(controller.GetCamBoundaries(), {0, 0, 0, 0});
  ExpectRect(controller.GetHudCamBoundaries(), {0, 0, 0, 0});
  controller.SetCameraPosition({1, 2, 3});
  // The position lives in the main camera's transform. Without that camera the set is dropped and
  // reading gives the zero vector, not (1, 2, 3).
  EXPECT_EQ(controller.CameraPosition(), Vector3());
  EXPECT_TRUE(log.Contains("has no main camera"));
}

// The scene look-up and the base behaviour reach the real controller.
TEST_F(CameraViewsTest, TheLookUpFindsTheControllerAndSoundsArePlacedByItsView) {
  MainCamera();
  CameraController& controller = Controller();
  auto& controllers = Managers::Get<ControllerManager>();
  // Both look-ups must give this very object, as the comparison is by address.
  EXPECT_EQ(controllers.Camera(), &controller);
  EXPECT_EQ(controllers.CameraViews(), &controller);
  engine::GameObject& door = scene->CreateObject("Door");
  door.transform().SetPosition({10, 20, 5});
  auto& behaviour = door.AddComponent<Assets::Scripts::Core::TuxaDruvQubBehaviour>();
  // The offsets equal half of the 400 x 300 view, so the door at (10, 20) sounds from (-190,
  // -130). The depth is -250 and not the door's own 5.
  EXPECT_EQ(behaviour.GetAudioPosition(), Vector3(10 - 200, 20 - 150, -250));
}

}  // namespace
