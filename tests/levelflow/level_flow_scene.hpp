#pragma once
// The level-flow tests' level: tests/fixtures/scenes/level_triggers.json,
// loaded through the scene loader with the game's own prefabs (the eight
// characters), every type registered as the executable registers them, and
// the services with a data folder of the test's own and an analytics
// recorder. Frames are the headless 1/60 s.
//
// Zone reports are raised by hand (Enter/Exit) where a test is about what
// the trigger does with them; the physics layer delivers them where a test
// moves characters into a zone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/camera/camera_controller.hpp"
#include "characters/camera/section.hpp"
#include "characters/camera/sections_controller.hpp"
#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "tween/tween.hpp"
#include "../support/game_fixture.hpp"

namespace levelflow_test {

using engine::Vector3;
using Weights = Assets::Scripts::Model::Weights;
using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::Managers;

inline const std::filesystem::path kSourceDir = TDQ_SOURCE_DIR;
inline constexpr const char* kSceneName = "level_triggers";

// The analytics reports, one line each.
class RecordingAnalytics : public Assets::Scripts::Managers::AnalyticsManager {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& out) : out_(out) {}
  void NotifyPuzzleCompleted(float puzzleTime, float sectionId) override {
    out_.push_back("puzzle " + std::to_string(static_cast<int>(sectionId)));
    lastTime = puzzleTime;
  }
  void NotifyCheckpointRestored(const std::string& source, float checkpointTime) override {
    out_.push_back("checkpoint " + source);
    lastTime = checkpointTime;
  }
  void NotifyLevelReloaded(const std::string& source) override { out_.push_back("reload " + source); }
  static inline float lastTime = -1;

 private:
  std::vector<std::string>& out_;
};

class LevelFlowTest : public test_support::GameFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  LevelFlowTest() : GameFixture("levelflow") {}

  void SetUp() override {
    GameFixture::SetUp();
    root_ = Folder();
    ServicesReadTheFolder();
    Managers::SetFactoryForTests<Assets::Scripts::Managers::AnalyticsManager>(
        [this] { return std::make_unique<RecordingAnalytics>(reports); });

    std::ifstream file(kSourceDir / "tests/fixtures/scenes" / (std::string(kSceneName) + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    sceneText_ = text.str();
    auto& runtime = engine::Runtime::Instance();
    runtime.SetBuildList({kSceneName});
    runtime.SetSceneFactory([this](const std::string& name, int index) {
      ++loads;
      return engine::io::SceneLoader(kSourceDir / "assets").LoadText(sceneText_, name + ".json", name, index).scene;
    });
    runtime.SceneLoaded.Subscribe([](engine::Scene&) { ApplySettings(); });
    ASSERT_TRUE(runtime.LoadSceneNow(kSceneName));
    ApplySettings();
  }

  // The fixture's gravity and layer pairs (the executable applies a
  // scene's settings the same way).
  static void ApplySettings() {
    engine::Physics::SetGravity(Vector3(0, -981, 0));
    engine::Physics::IgnoreLayerCollision(2, 2);
    engine::Physics::IgnoreLayerCollision(8, 8);
    engine::Physics::IgnoreLayerCollision(8, 2);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Frame(kFrame);
  }
  // Past the first selection (0.1 s) and settled on the floor.
  static void StartPlaying() { Frames(20); }

  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::Runtime::Instance().activeScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  static T& Get(const std::string& path) {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }
  static Character& Char(const std::string& name) {
    return Get<Character>("Controllers/CharactersController/" + name);
  }
  static CharactersController& Characters() { return Get<CharactersController>("Controllers/CharactersController"); }
  static SectionsController& Sections() { return Get<SectionsController>("Controllers/SectionsController"); }
  static CameraController& Camera() { return Get<CameraController>("Controllers/CameraController"); }
  static CheckpointManager& Checkpoints() { return Managers::Get<CheckpointManager>(); }
  static TriggerActivator& Zone(const std::string& path) { return Get<TriggerActivator>(path); }
  static void Enter(const std::string& zone, const std::string& who) {
    Zone(zone).TriggerEnter.Invoke(Zone(zone), Char(who));
  }
  static void Exit(const std::string& zone, const std::string& who) {
    Zone(zone).TriggerExit.Invoke(Zone(zone), Char(who));
  }
  static Vector3 WorldOf(const std::string& path) { return Object(path).transform().position(); }
  // Puts a character (standing) at a world point, x and y; its depth stays.
  static void Place(const std::string& who, float x, float y) {
    Character& c = Char(who);
    c.SetPosition(Vector3(x, y, c.Z()));
    c.ResetState();
  }

  std::vector<std::string> reports;
  int loads = 0;
  std::filesystem::path root_;
  std::string sceneText_;
};

}  // namespace levelflow_test
