#pragma once
// A level scene of tests/fixtures/scenes/ played headless as the executable
// plays a shipped level: the first level's start-up (every type, the
// services, the scene settings, the input layer and its script player, the
// shipped character prefab and sound bank), then the fixture scene loaded
// through the game's own scene loader in its place.
//
// Each test starts from a fresh process state, as the first level's does.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "../characters/first_level_fixture.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "engine/io/text_file.hpp"

namespace doors_test {

using first_level_test::SourceDir;

class FixtureLevelTest : public first_level_test::FirstLevelTest {
 protected:
  explicit FixtureLevelTest(std::string scene) : scene_(std::move(scene)) {}

  void SetUp() override {
    FirstLevelTest::SetUp();
    const std::filesystem::path file = SourceDir() / "tests" / "fixtures" / "scenes" / (scene_ + ".json");
    auto text = engine::io::ReadTextFile(file);
    ASSERT_TRUE(text) << file;
    // Its prefabs from the shipped resources.
    auto loader = std::make_shared<engine::io::SceneLoader>(SourceDir() / "assets");
    engine::Runtime::Instance().SetSceneFactory([loader, sceneText = *text, display = "fixtures/" + scene_](
                                                    const std::string& name, int index) {
      engine::io::LoadedScene loaded = loader->LoadText(sceneText, display, name, index);
      engine::Runtime::Instance().GetSystem<engine::io::SceneSettingsRegistry>().Put(*loaded.scene, loaded.settings);
      return std::move(loaded.scene);
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow(scene_));
    ASSERT_EQ(engine::Runtime::Instance().activeScene().name(), scene_);
    engine::AudioPlayer::Get().ClearRecord();
  }

  template <class T>
  T& Component(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  static std::filesystem::path Script(const std::string& name) { return Fixture(name); }
  static int Sounds(const std::string& id) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id ? 1 : 0;
    return n;
  }

 private:
  std::string scene_;
};

}  // namespace doors_test
