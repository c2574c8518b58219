#pragma once
// The HUD tests' level: the shipped first level (assets/scenes/labFase01.json)
// started as the executable starts it, headless, with the player's data in a
// folder of the test's own and an analytics recorder. A test may load a
// fixture scene of tests/fixtures/scenes instead (LoadFixture): it is read
// with the shipped prefabs, as a level of the build list. Frames are the
// headless 1/60 s; the fixture resets every process-wide thing it touches,
// so that the whole binary passes in one process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "characters/camera/camera_controller.hpp"
#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "characters/input/input_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/core/i_command.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/managers.hpp"
#include "hud/game_menu_controller.hpp"
#include "hud/mandala_controller.hpp"
#include "hud/minimap_controller.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace hud_test {

using engine::Vector2;
using engine::Vector3;
using Weights = Assets::Scripts::Model::Weights;
using Assets::Scripts::Managers::Managers;

inline std::filesystem::path SourceDir() { return std::filesystem::path(TDQ_SOURCE_DIR); }

// The analytics reports of the level flow, one line each.
class RecordingAnalytics : public Assets::Scripts::Managers::AnalyticsManager {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& out) : out_(out) {}
  void NotifyLevelReloaded(const std::string& source) override { out_.push_back("reload " + source); }
  void NotifyCheckpointRestored(const std::string& source, float) override { out_.push_back("checkpoint " + source); }
  void NotifyReturnToMainMenu(const std::string& source) override { out_.push_back("menu " + source); }
  void NotifyLevelCompleted(const Assets::Scripts::Model::ScoreInfo& score, bool first, bool second,
                            bool third) override {
    out_.push_back("level_completed " + std::to_string(score.Score) + " " + std::to_string(score.SugarReward) + " " +
                   (score.Best ? "best " : "no-best ") + std::to_string(first) + std::to_string(second) +
                   std::to_string(third));
  }
  void NotifyCandyCollected(int candyId, const std::string& by) override {
    out_.push_back("candy " + std::to_string(candyId) + " " + by);
  }

 private:
  std::vector<std::string>& out_;
};

// A command receiver that counts what it is sent.
class CountingCommand : public engine::Behaviour, public Assets::Scripts::Core::ICommand {
 public:
  void Execute(const engine::ValueMapPtr&) override { ++count; }
  int count = 0;
};

class HudLevelTest : public test_support::GameFixture {
 protected:
  static constexpr const char* kLevel = "labFase01";

  HudLevelTest() : GameFixture("hud") {}

  void SetUp() override {
    GameFixture::SetUp();
    dataDir_ = Folder() / "data";
    StartApp();
  }

  // The game started as the executable starts it, on the player's data
  // of this test.
  void StartApp() {
    Managers::SetFactoryForTests<Assets::Scripts::Managers::AnalyticsManager>(
        [this] { return std::make_unique<RecordingAnalytics>(reports); });
    app::Options options;
    options.headless = true;
    options.scene = kLevel;
    options.assetsDir = (SourceDir() / "assets").string();
    options.dataDir = dataDir_.string();
    app_ = std::make_unique<app::GameApp>(options);
    ASSERT_TRUE(app_->Start());
    ASSERT_EQ(engine::Runtime::Instance().activeScene().name(), kLevel);
  }
  // The player quits and starts the game again; the data folder stays.
  void QuitAndStartAgain() {
    engine::Runtime::Instance().Quit();
    app_->Finish();
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    test_support::ResetGameProcessState();
    StartApp();
  }

  void TearDown() override {
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    GameFixture::TearDown();
  }

  // Replaces the level with a fixture scene of tests/fixtures/scenes, read
  // with the shipped prefabs as the build list's next scene.
  void LoadFixture(const std::string& name) {
    auto& rt = engine::Runtime::Instance();
    std::vector<std::string> list = rt.buildList();
    list.push_back(name);
    rt.SetBuildList(list);
    const std::filesystem::path assets = SourceDir() / "assets";
    const std::filesystem::path file = SourceDir() / "tests/fixtures/scenes" / (name + ".json");
    rt.SetSceneFactory([assets, file](const std::string& scene, int index) -> std::unique_ptr<engine::Scene> {
      engine::io::SceneLoader loader(assets);
      if (scene != file.stem().string()) return std::move(loader.Load(scene, index).scene);
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      engine::io::LoadedScene loaded = loader.LoadText(text.str(), file.string(), scene, index);
      engine::Runtime::Instance().GetSystem<engine::io::SceneSettingsRegistry>().Put(*loaded.scene, loaded.settings);
      return std::move(loaded.scene);
    });
    ASSERT_TRUE(rt.LoadSceneNow(name));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Step();
  }
  // Frames until `done` holds (at most `limit`); the number run.
  template <class F>
  int FramesUntil(F&& done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return limit + 1;
  }
  static double Seconds(int frames) { return frames / 60.0; }

  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::Runtime::Instance().activeScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  static T& Get(const std::string& path) {
    T* c = Object(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  static constexpr const char* kMenuPath = "HudCamera/AnchorUpperCenter/MenuPausa";
  static constexpr const char* kWheelPath = "HudCamera/AnchorUpperLeft/MandalaSelecao";
  static constexpr const char* kMinimapPath = "HudCamera/AnchorUpperCenter/MenuPausa/Minimap";
  static GameMenuController& Menu() { return Get<GameMenuController>(kMenuPath); }
  static MandalaController& Wheel() { return Get<MandalaController>(kWheelPath); }
  static MinimapController& Minimap() { return Get<MinimapController>(kMinimapPath); }
  static CharactersController& Characters() { return Get<CharactersController>("Controllers/CharactersController"); }
  static Character& Char(const std::string& name) {
    return Get<Character>("Controllers/CharactersController/" + name);
  }
  static CameraController& CameraRig() { return Get<CameraController>("Controllers/CameraController"); }
  static void Click(const std::string& path) { Get<engine::ui::UIItem>(path).SimulateClick(); }
  static engine::Input& input() { return engine::Input::Get(); }
  // Plays a script given as JSON text (the format of docs/input-scripts.md).
  static void PlayScript(const std::string& json) {
    std::string error;
    auto script = engine::InputScript::ParseText(json, error);
    ASSERT_TRUE(script) << error;
    input().PlayScript(std::move(*script));
  }
  // Past the first selection, the level's title and the HUD's arrival: the
  // bar has closed into view and the wheel has slid in.
  void StartPlaying() {
    Frames(90);
    FramesUntil([] { return Menu().BarY() == 0 && Wheel().transform().localPosition() == Vector3(0, 0, 20); }, 600);
  }

  std::vector<std::string> reports;
  std::filesystem::path dataDir_;
  std::unique_ptr<app::GameApp> app_;
};

}  // namespace hud_test
