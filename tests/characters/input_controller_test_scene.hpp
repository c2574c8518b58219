#pragma once
// A small level built in code for the input controller's tests: a main
// camera (one world unit per screen pixel, centred on the screen's middle),
// a HUD camera looking at a separate stretch of world, "Controllers" with
// the camera controller (and its drag target), a recording tap receiver in
// the characters controller's place and the input controller, plus helpers
// to put colliders on the "HUD" and "TOPHUD" layers under a screen point.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/section.hpp"
#include "characters/camera/sections_controller.hpp"
#include "characters/input/i_tap_receiver.hpp"
#include "characters/input/input_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "game/core/i_input_handler.hpp"
#include "../support/game_fixture.hpp"

namespace input_test {

using engine::Vector2;
using engine::Vector3;

// Takes the characters controller's place and records every tap.
class RecordingTapReceiver : public engine::Behaviour, public ITapReceiver {
 public:
  void HandleClick(Vector3 screenPosition) override { taps.push_back(screenPosition); }
  std::vector<Vector3> taps;
};

// A HUD part that records what the input controller hands it.
class RecordingHandler : public engine::Behaviour, public Assets::Scripts::Core::IInputHandler {
 public:
  struct Call {
    std::string what;
    Vector3 value;
  };
  void HandleMouseDown(Vector3 position) override { calls.push_back({"down", position}); }
  void HandleMouseDrag(Vector3 delta) override { calls.push_back({"drag", delta}); }
  void HandleMouseUp(Vector3 position) override { calls.push_back({"up", position}); }
  std::vector<Call> calls;
};

class InputControllerTest : public test_support::GameFixture {
 public:
  // Where the HUD camera looks: far from the level, so that HUD colliders
  // are never under the main camera's rays.
  static constexpr Vector3 kHudCameraPosition{20000, 0, -100};
  static constexpr Vector3 kMainCameraPosition{0, 0, -100};
  static constexpr Vector2 kScreenCentre{960, 540};

  InputControllerTest() : GameFixture("input") {}

  void SetUp() override {
    GameFixture::SetUp();
    root_ = Folder();
    ServicesReadTheFolder();
    std::ofstream(root_ / "resources" / "prefs.ini") << "";

    engine::Runtime::Instance().NewEmptyScene("labFase01");
    auto& world = engine::Runtime::Instance().GetSystem<engine::PhysicsWorld>();
    for (const auto& [name, layer] : engine::io::LayerTable::Current().names()) world.SetLayerName(layer, name);
    BuildLevel();
  }

  void BuildLevel() {
    auto mainCamera = engine::CreateGameObject("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->transform().SetPosition(kMainCameraPosition);
    mainCamera->AddComponent<engine::Camera>();

    auto hudCamera = engine::CreateGameObject(CameraController::kDefaultHudCameraName);
    hudCamera->transform().SetPosition(kHudCameraPosition);
    hudCamera->AddComponent<engine::Camera>().depth = 1;

    auto controllers = engine::CreateGameObject("Controllers");
    engine::Transform* parent = &controllers->transform();

    // One open section, much larger than the view, so that the clamp never
    // moves the camera in these tests.
    auto sections = engine::CreateGameObject("SectionsController", parent);
    auto section = engine::CreateGameObject("Section", &sections->transform());
    Section& s = section->AddComponent<Section>();
    s.boundaries = {-20000, -20000, 40000, 40000};
    s.locked = false;
    sections->AddComponent<SectionsController>();

    auto cameraObject = engine::CreateGameObject("CameraController", parent);
    engine::CreateGameObject(CameraController::kCameraTargetName, &cameraObject->transform());
    camera_ = engine::RefTo(cameraObject->AddComponent<CameraController>());

    auto characters = engine::CreateGameObject(InputController::kCharactersControllerName, parent);
    taps_ = engine::RefTo(characters->AddComponent<RecordingTapReceiver>());

    auto input = engine::CreateGameObject("InputController", parent);
    input_ = engine::RefTo(input->AddComponent<InputController>());
  }

  // A box collider on `layer`, centred under the screen point as the given
  // camera sees it (z 0), 40 x 40 world units.
  engine::GameObject& ColliderAt(const char* name, const char* layer, Vector3 cameraPosition, Vector2 screen) {
    auto object = engine::CreateGameObject(name);
    object->SetLayer(engine::io::LayerTable::Current().Find(layer).value());
    object->transform().SetPosition(
        {cameraPosition.x + screen.x - kScreenCentre.x, cameraPosition.y + screen.y - kScreenCentre.y, 0});
    object->AddComponent<engine::BoxCollider>().SetSize({40, 40, 1});
    return *object;
  }
  RecordingHandler& HudPartAt(Vector2 screen) {
    return ColliderAt("Minimap", "HUD", kHudCameraPosition, screen).AddComponent<RecordingHandler>();
  }

  static engine::Input& input() { return engine::Input::Get(); }
  static void Frame() { engine::Runtime::Instance().Frame(1.0 / 60.0); }

  // One mouse press: down at `from`, one frame per point of `path`, up at
  // the last point (or at `from`).
  void MousePress(Vector2 from, std::vector<Vector2> path) {
    input().InjectMouseDown(from);
    Frame();
    for (Vector2 p : path) {
      input().InjectMouseMove(p);
      Frame();
    }
    input().InjectMouseUp(path.empty() ? from : path.back());
    Frame();
  }

  std::vector<Vector3>& taps() { return taps_->taps; }
  Vector3 TargetPosition() { return camera_->CameraTarget()->position(); }
  Vector3 CameraPosition() { return camera_->CameraPosition(); }

  std::filesystem::path root_;
  engine::Ref<CameraController> camera_;
  engine::Ref<RecordingTapReceiver> taps_;
  engine::Ref<InputController> input_;
};

}  // namespace input_test
