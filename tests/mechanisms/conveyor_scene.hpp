#pragma once
// The conveyor fixture (tests/fixtures/scenes/conveyor_belts.json): a belt
// running Left, an inverted belt, a stop zone on the belt and a suitcase
// riding it, under the game's gravity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_fixture_scene.hpp"
#include "mechanisms/machines/conveyor/baggage_carousel_controller.hpp"
#include "mechanisms/machines/conveyor/cargo_controller.hpp"

namespace mechanisms_test {

class ConveyorSceneTest : public MachineFixtureSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    LoadFixture("conveyor_belts");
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
