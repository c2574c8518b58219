#pragma once
// The first playable level (assets/scenes/labFase01.json) started as the
// executable starts it, headless: every type registered, the services, the
// scene settings, the input layer and its script player. Frames are the
// headless 1/60 s. The player's data go to a folder of this test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_app.hpp"
#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/camera/camera_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/camera.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace first_level_test {

using engine::Vector2;
using engine::Vector3;

inline std::filesystem::path SourceDir() { return std::filesystem::path(TDQ_SOURCE_DIR); }

class FirstLevelTest : public test_support::GameFixture {
 protected:
  // The level's main camera starts here and shows 1920 x 1080 world units,
  // so a world point is its screen point shifted by (-200, -40).
  static constexpr Vector2 kWorldOfScreenOrigin{-200, -40};

  FirstLevelTest() : GameFixture("first_level") {}

  void SetUp() override {
    GameFixture::SetUp();
    dataDir_ = Folder() / "data";
    app::Options options;
    options.headless = true;
    options.scene = "labFase01";
    options.assetsDir = (SourceDir() / "assets").string();
    options.dataDir = dataDir_.string();
    app_ = std::make_unique<app::GameApp>(options);
    ASSERT_TRUE(app_->Start());
    ASSERT_EQ(engine::Runtime::Instance().activeScene().name(), "labFase01");
  }

  void TearDown() override {
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    GameFixture::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Step();
  }
  template <class F>
  int FramesUntil(F&& done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return limit + 1;
  }
  // Past the first selection (0.1 s) and settled on the floor.
  void StartPlaying() { Frames(30); }

  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::Runtime::Instance().activeScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  CharactersController& Controller() {
    auto* c = Object("Controllers/CharactersController").GetComponent<CharactersController>();
    if (!c) throw std::runtime_error("no characters controller");
    return *c;
  }
  Character& Get(const std::string& name) {
    Character* found = nullptr;
    engine::Runtime::Instance().activeScene().ForEachObject([&](engine::GameObject& g) {
      if (!found && g.name() == name) found = g.GetComponent<Character>();
    });
    if (!found) throw std::runtime_error("no character " + name);
    return *found;
  }
  std::string SelectedName() {
    Character* s = Controller().SelectedCharacter();
    return s ? s->gameObject().name() : std::string("none");
  }
  CameraController& CameraRig() { return *Object("Controllers/CameraController").GetComponent<CameraController>(); }
  Vector3 CameraPosition() { return CameraRig().CameraPosition(); }
  // Where the main camera shows a world point now.
  static Vector2 ScreenOf(Vector3 world) {
    Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static engine::Input& input() { return engine::Input::Get(); }
  // Plays a script given as JSON text (the format of docs/input-scripts.md).
  static void PlayScript(const std::string& json) {
    std::string error;
    auto script = engine::InputScript::ParseText(json, error);
    ASSERT_TRUE(script) << error;
    input().PlayScript(std::move(*script));
  }
  static std::filesystem::path Fixture(const std::string& name) {
    return SourceDir() / "tests" / "fixtures" / "input" / name;
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<app::GameApp> app_;
};

}  // namespace first_level_test
