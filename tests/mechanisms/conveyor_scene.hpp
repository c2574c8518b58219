#pragma once
// The conveyor fixture (tests/fixtures/scenes/conveyor_belts.json): a belt
// running Left, an inverted belt, a stop zone on the belt and a suitcase
// riding it, under the game's gravity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/machines/conveyor/baggage_carousel_controller.hpp"
#include "mechanisms/machines/conveyor/cargo_controller.hpp"

namespace mechanisms_test {

class ConveyorSceneTest : public MechanismSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    engine::Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return engine::io::SceneLoader(kSourceDir / "tests" / "fixtures").Load(name, index).scene;
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow("conveyor_belts"));
    engine::Physics::SetGravity({0, -981, 0});
    // A level's services frame (the tween tickers).
    Create("Managers").AddComponent<Assets::Scripts::Managers::Managers>();
  }

  template <class T>
  static T& Component(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    EXPECT_NE(g, nullptr) << path;
    return *g->GetComponent<T>();
  }
  static engine::Transform& Child(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g->transform();
  }
  BaggageCarouselController& GetBelt(const std::string& name = "Belt") { return Component<BaggageCarouselController>(name); }
  CargoController& Suitcase() { return Component<CargoController>("Suitcase"); }

  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }
  static int Sounds(const std::string& id) {
    int n = 0;
    for (const auto& r : engine::AudioPlayer::Get().played()) n += r.id == id ? 1 : 0;
    return n;
  }

  // A package with an action and, optionally, a callback counting its calls.
  static engine::ValueMapPtr Package(const std::string& action, int* answered = nullptr, bool ignore = false) {
    auto package = std::make_shared<engine::ValueMap>();
    package->Set("Action", engine::Value(action));
    if (ignore) package->Set("@ignoreCheckpoint", engine::Value(true));
    if (answered)
      package->Set("@onComplete", engine::Value(engine::Callback::Make([answered](const engine::Value&) { ++*answered; })));
    return package;
  }
};

}  // namespace mechanisms_test
