#pragma once
// The crate yard (tests/fixtures/scenes/crates_yard.json) built from the
// shipped prefabs (Characters, Crate, Barrel, Candy, SplashCai, BordaAgua):
// a long floor, a ledge, a pool, a stand-in belt and the characters at the
// left. The analytics service is a recorder; gravity and the layer rules
// are the scene's own.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "effects/effect_types.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/core/i_force_applier.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/machines/crates/candy_registry.hpp"
#include "mechanisms/machines/crates/crate_controller.hpp"

namespace mechanisms_test {

// A conveyor stand-in: a force set by the test.
class TestBelt : public engine::Behaviour, public Assets::Scripts::Core::IForceApplier {
 public:
  float Force() const override { return force_; }
  ForceChangedHandler& ForceChanged() override { return changed_; }
  void SetForce(float f) {
    force_ = f;
    changed_.Invoke(f);
  }

 private:
  float force_ = 0;
  ForceChangedHandler changed_;
};

// A pause-menu stand-in: the candies that registered, in order.
class TestCandyMenu : public engine::Behaviour, public ICandyRegistry {
 public:
  void RegisterCandy(CandyController& candy) override { candies.push_back(engine::RefTo(candy)); }
  std::vector<engine::Ref<CandyController>> candies;
};

// Every candy report, as (candy id, collected by).
class RecordingAnalytics : public Assets::Scripts::Managers::AnalyticsManager {
 public:
  explicit RecordingAnalytics(std::vector<std::pair<int, std::string>>& out) : out_(out) {}
  void NotifyCandyCollected(int candyId, const std::string& collectedBy) override {
    out_.emplace_back(candyId, collectedBy);
  }

 private:
  std::vector<std::pair<int, std::string>>& out_;
};

class CratesSceneTest : public MechanismSceneTest {
 protected:
  using Managers = Assets::Scripts::Managers::Managers;
  using CrateState = CrateController::CrateState;

  static std::filesystem::path AssetsDir() { return kSourceDir / "assets"; }

  void SetUp() override {
    MechanismSceneTest::SetUp();
    auto& types = engine::TypeRegistry::Instance();
    RegisterEffectTypes(types);
    engine::ui::RegisterUiTypes(types);
    if (!types.Find("TestBelt")) engine::Register<TestBelt, engine::Behaviour>(types, "TestBelt");
    if (!types.Find("TestCandyMenu")) engine::Register<TestCandyMenu, engine::Behaviour>(types, "TestCandyMenu");
    engine::io::Resources::SetRoot(AssetsDir());

    // The yard's own services, with the analytics recorder.
    Managers::ResetForTests();
    Managers::SetFactoryForTests<Assets::Scripts::Managers::AnalyticsManager>(
        [this] { return std::make_unique<RecordingAnalytics>(candyReports); });
  }

  // Loads a fixture scene (tests/fixtures/scenes/NAME.json) whose prefabs
  // come from the shipped assets.
  void Load(const std::string& name = "crates_yard") {
    const std::filesystem::path file = kSourceDir / "tests" / "fixtures" / "scenes" / (name + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    engine::Runtime::Instance().SetSceneFactory([source, file](const std::string& sceneName, int index) {
      return engine::io::SceneLoader(AssetsDir()).LoadText(source, file.string(), sceneName, index).scene;
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow(name));
    engine::Physics::SetGravity(Vector3(0, -981, 0));
    engine::Physics::IgnoreLayerCollision(2, 2, true);
    Frames(1);
  }

  static engine::GameObject& Object(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    if (!g) {
      // Riders are re-parented: look by name anywhere.
      engine::Runtime::Instance().activeScene().ForEachObject([&](engine::GameObject& o) {
        if (!g && o.name() == path) g = &o;
      });
    }
    EXPECT_NE(g, nullptr) << path;
    return *g;
  }
  static bool Exists(const std::string& name) {
    bool found = false;
    engine::Runtime::Instance().activeScene().ForEachObject([&](engine::GameObject& o) {
      found = found || (o.name() == name && !o.IsDestroying());
    });
    return found;
  }
  static CrateController& Crate(const std::string& name) { return *Object(name).GetComponent<CrateController>(); }
  static CandyController& Candy(const std::string& name) { return *Object(name).GetComponent<CandyController>(); }
  static TestBelt& Belt() { return *Object("Level/Belt").GetComponent<TestBelt>(); }
  Character& Hero(const std::string& name) { return *Object(name).GetComponent<Character>(); }

  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }
  // A checkpoint, with the three characters kept where they stand (as a
  // level's section trigger records them).
  void Save() {
    if (auto* characters = Object("Controllers/CharactersController").GetComponent<CharactersController>()) {
      for (const char* name : {"Tuxa", "Druv", "Qub"}) {
        Character& c = Hero(name);
        if (c.IsActive()) characters->SetCheckpointCharacter(c.Weight(), c.Position() + c.Offset());
      }
    }
    Checkpoints().SetCheckpoint();
  }
  static void Restore() { ASSERT_TRUE(Checkpoints().LoadCheckpoint()); }

  static int Sounds(std::string_view id) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id ? 1 : 0;
    return n;
  }
  // Sounds played at about this x (the crates' sounds follow them).
  static int SoundsNear(std::string_view id, float x) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id && std::abs(r.position.x - x) < 60 ? 1 : 0;
    return n;
  }
  // Runs frames until `done` holds, or `limit` frames; the frames run.
  template <class F>
  int FramesUntil(F&& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return limit + 1;
  }
  static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

  std::vector<std::pair<int, std::string>> candyReports;
};

}  // namespace mechanisms_test
