/*
 * Loads a small level through the real scene loader for each camera test and gives the tests short
 * ways to drive and read it. SetUp caches refs to the camera and sections controllers, and the
 * accessors dereference them, so they need a finished SetUp. Time passes only when a test calls
 * Frame, and the camera's state stack tells whether it rests, follows or travels.
 */
#pragma once
// The camera tests' level: tests/fixtures/scenes/camera_sections.json,
// loaded through the scene loader. The main camera shows 1920 x 1080 world
// units and starts centred at (960, 540); section 0 [0, 0, 2400, 1200] is
// open, section 1 [2400, 0, 3000, 1500] locked.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/section.hpp"
#include "characters/camera/sections_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/camera.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace camera_test {

using engine::Rect;
using engine::Vector3;

inline const std::filesystem::path kFixtures = TDQ_SOURCE_DIR "/tests/fixtures";

class CameraSceneTest : public test_support::GameFixture {
 protected:
  static constexpr Rect kSection0{0, 0, 2400, 1200};
  static constexpr Rect kSection1{2400, 0, 3000, 1500};
  static constexpr Vector3 kStart{960, 540, -10};

  CameraSceneTest() : GameFixture("camera") {}

  void SetUp() override {
    GameFixture::SetUp();
    root_ = Folder();
    ServicesReadTheFolder();

    // The factory has to be in place before LoadSceneNow, which gets its scene from it by name.
    engine::Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return engine::io::SceneLoader(kFixtures).Load(name, index).scene;
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow("camera_sections"));
    camera_ = engine::RefTo(engine::FindGameObject("CameraController")->GetComponent<CameraController>());
    sections_ = engine::RefTo(engine::FindGameObject("SectionsController")->GetComponent<SectionsController>());
    // A fatal failure in SetUp keeps the test body from running, so the accessors below don't
    // check the refs again.
    ASSERT_TRUE(camera_ && sections_);
  }

  static void Frame(double dt = 1.0 / 60.0) { engine::Runtime::Instance().Frame(dt, dt); }
  // Frames until the camera is stopped again (at most `limit`); the number
  // of frames run.
  int RunUntilStopped(double dt = 1.0 / 60.0, int limit = 10000) {
    int frames = 0;
    // At least one frame runs even if the camera is already stopped. Reaching the limit returns it
    // with the camera still moving, so tests check Stopped afterwards.
    while (frames < limit) {
      Frame(dt);
      ++frames;
      if (Stopped()) break;
    }
    return frames;
  }

  // The resting state stays at the bottom of the stack; a follow or a travel is pushed over it and
  // makes the count 2.
  bool Stopped() const { return camera_->States()->Count() == 1; }
  template <class State>
  State* Top() const {
    // Null when another kind of state is on top. The raw pointer doesn't keep the state alive, so
    // fetch it again after running frames.
    return dynamic_cast<State*>(camera_->States()->PeekState().get());
  }

  CameraController& camera() { return *camera_; }
  SectionsController& sections() { return *sections_; }
  engine::Camera& mainCamera() { return *camera_->Camera(); }
  // GetSection gives null for an unknown id, so pass only 0 or 1 here.
  Section& section(int id) { return *sections_->GetSection(id); }
  Vector3 Position() { return camera_->CameraPosition(); }
  engine::Vector2 ViewCentre() { return camera_->GetCamBoundaries().center(); }
  static Assets::Scripts::Managers::CheckpointManager& checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }

  std::filesystem::path root_;
  engine::Ref<CameraController> camera_;
  engine::Ref<SectionsController> sections_;
};

inline void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

}  // namespace camera_test
