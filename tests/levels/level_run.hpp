#pragma once
// A level played as the executable plays it: the game started headless in
// a scene of the build, with an input script, the player's data in a
// folder of this test's own (removed at the end). A test may instead play a
// scene it writes itself (LoadText), read with the shipped prefabs in the
// place of the scene the game started in. Frames are the headless 1/60 s.
//
// Every run starts from a fresh process state and leaves none behind, so
// that the whole binary passes in one process.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../support/game_fixture.hpp"
#include "app/game_app.hpp"
#include "characters/camera/section.hpp"
#include "characters/character.hpp"
#include "engine/core/time.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace levels_test {

// Where the run stands: the time, each character in play, the candies
// taken and the sections open. Shown when the exit never fired, so that the
// level's designer sees where the script went wrong.
inline std::string WhereTheRunStands() {
  std::string out = "at " + std::to_string(engine::Time::timeSinceLevelLoad()) + " s:";
  engine::Runtime::Instance().activeScene().ForEachObject([&out](engine::GameObject& g) {
    if (auto* c = g.GetComponent<Character>(); c && c->IsActive())
      out += " " + g.name() + " (" + std::to_string(static_cast<int>(c->X())) + ", " +
             std::to_string(static_cast<int>(c->Y())) + ")";
    if (auto* candy = g.GetComponent<CandyController>())
      out += " " + g.name() + (candy->WasConsumed ? " taken" : " left");
    if (auto* section = g.GetComponent<Section>(); section && !section->Locked())
      out += " section " + std::to_string(section->id) + " open";
  });
  return out;
}

inline std::filesystem::path SourceDir() { return std::filesystem::path(TDQ_SOURCE_DIR); }
inline std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }

class LevelRun : public test_support::GameFixture {
 protected:
  LevelRun() : GameFixture("levels") {}

  void SetUp() override {
    GameFixture::SetUp();
    dataDir_ = Folder() / "data";
  }

  void TearDown() override {
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    GameFixture::TearDown();
  }

  // The game started in `scene`, playing `script` when one is given.
  bool Start(const std::string& scene, const std::filesystem::path& script = {}) {
    scene_ = scene;
    app::Options options;
    options.headless = true;
    options.scene = scene;
    options.assetsDir = AssetsDir().string();
    options.dataDir = dataDir_.string();
    if (!script.empty()) options.script = script.string();
    app_ = std::make_unique<app::GameApp>(options);
    return app_->Start() && engine::Runtime::Instance().activeScene().name() == scene;
  }

  // The player quits (the progress is written as on a real quit) and starts
  // the game again in the same scene, without a script, on the same data.
  bool QuitAndStartAgain() {
    engine::Runtime::Instance().Quit();
    app_->Finish();
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    test_support::ResetGameProcessState();
    return Start(scene_);
  }

  // Replaces the running scene by one made from `json` (a scene file's
  // text), named `name`, its prefabs read from the shipped resources.
  static bool LoadText(const std::string& name, const std::string& json) {
    auto& rt = engine::Runtime::Instance();
    auto loader = std::make_shared<engine::io::SceneLoader>(AssetsDir());
    rt.SetSceneFactory([loader, json, name](const std::string& scene, int index) -> std::unique_ptr<engine::Scene> {
      if (scene != name) return std::move(loader->Load(scene, index).scene);
      engine::io::LoadedScene loaded = loader->LoadText(json, "levels_test/" + name, scene, index);
      engine::Runtime::Instance().GetSystem<engine::io::SceneSettingsRegistry>().Put(*loaded.scene, loaded.settings);
      return std::move(loaded.scene);
    });
    return rt.LoadSceneNow(name);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Step();
  }
  // Frames until `done` holds (checked after each), at most `limit`; the
  // number run, or limit + 1 when it never held.
  template <class F>
  int FramesUntil(F&& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return limit + 1;
  }

  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::Runtime::Instance().activeScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  // The first component of type T anywhere in the scene, in scene order.
  template <class T>
  static T* FindFirst() {
    T* found = nullptr;
    engine::Runtime::Instance().activeScene().ForEachObject([&found](engine::GameObject& g) {
      if (!found) found = g.GetComponent<T>();
    });
    return found;
  }

  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::string scene_;
  std::unique_ptr<app::GameApp> app_;
};

}  // namespace levels_test
