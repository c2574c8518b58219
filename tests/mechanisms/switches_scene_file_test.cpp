// Switches read from a scene file: field names and values as level authors
// write them, and what the switches then send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_builder.hpp"
#include "engine/io/scene_loader.hpp"
#include "mechanisms/switches/airport_switch_controller.hpp"
#include "mechanisms/switches/button_controller.hpp"
#include "switch_scene.hpp"

namespace mechanisms_test {
namespace {

using Tweening::Extensions;

// Loads the mechanisms_switches scene from the test fixtures and checks that the field values in
// it reach the switches and the packages they send. Set-up registers the recording receiver and
// installs the scene factory, which both have to precede the load, then runs a frame so the
// components are ready. The test finds components by path and works first a button, then a lever.
// Both send to Gate, so its record runs on from one to the other.
class SwitchSceneFileTest : public SwitchSceneTest {
 protected:
  void SetUp() override {
    SwitchSceneTest::SetUp();
    engine::Register<RecordingCommand, engine::Behaviour>(engine::TypeRegistry::Instance(), "RecordingCommand");
    engine::Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return engine::io::SceneLoader(kSourceDir / "tests" / "fixtures").Load(name, index).scene;
    });
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow("mechanisms_switches"));
    // The services' frame drives the switches' delays, as in a level.
    if (!engine::Runtime::Instance().activeScene().Find("Managers"))
      Create("Managers").AddComponent<Assets::Scripts::Managers::Managers>();
    Frames(1);
  }
  template <class T>
  static T& Component(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    EXPECT_NE(g, nullptr) << path;
    return *g->GetComponent<T>();
  }
};

TEST_F(SwitchSceneFileTest, TheLevelDataSetsTheSwitchesAndTheirPackages) {
  auto& gate = Component<RecordingCommand>("Gate");
  auto& claw = Component<RecordingCommand>("Claw");
  auto& button = Component<ButtonController>("Button");
  EXPECT_EQ(button.SwitchId, 2);
  EXPECT_TRUE(button.ExecuteOnce);
  button.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  button.Interact(engine::Value(false));
  Frames(kQuickFrames + 2);
  // The press sends and the release does not, so index 0 below is the press.
  ASSERT_EQ(gate.received.size(), 1u) << "ExecuteOnce";
  EXPECT_EQ(Extensions::GetIfContains<std::string>(gate.received[0], "Action", ""), "Open");
  // The id is the SwitchId of 2 checked above; -1 would mean the key is missing.
  EXPECT_EQ(Extensions::GetIfContains<int>(gate.received[0], "id", -1), 2);

  auto& lever = Component<AirportSwitchController>("Lever");
  EXPECT_EQ(lever.currentState, States::Deactivated) << "a feedback lever starts off";
  EXPECT_EQ(lever.ActivateSound, "Alavanca");
  EXPECT_FLOAT_EQ(lever.interactTransform->localPosition().x, 40) << "inverted";
  ASSERT_EQ(lever.commands.size(), 2u);
  lever.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  EXPECT_EQ(Sounds("Alavanca"), 1);
  ASSERT_EQ(claw.received.size(), 1u);
  ASSERT_EQ(gate.received.size(), 2u);
  // Equal pointers: the lever hands one package to both targets. Gate holds it at index 1, after
  // the button's.
  EXPECT_EQ(claw.received[0], gate.received[1]);
  EXPECT_EQ(claw.received[0]->Keys(), std::vector<std::string>({"id", "state", "@ignoreCheckpoint", "@onComplete"}));
  // Two targets, so two reports are needed; the lever is off again right after the second, with no
  // frame run.
  Complete(claw.received[0]);
  Complete(gate.received[1]);
  EXPECT_EQ(lever.currentState, States::Deactivated);
}

}  // namespace
}  // namespace mechanisms_test
