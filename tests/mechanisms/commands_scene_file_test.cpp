// The routing types read from a scene file: field names and values as level
// authors write them.

#include <gtest/gtest.h>

#include "engine/core/type_builder.hpp"
#include "engine/io/scene_loader.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/commands/auto_command_controller.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/commands/command_mux_controller.hpp"
#include "mechanisms/triggers/command_trigger_controller.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "tween/extensions.hpp"

namespace mechanisms_test {
namespace {

// Loads the fixture scene mechanisms_routing through the scene loader and checks that its values
// reach live components. SetUp registers the two test types before the load, so that scene data
// can name them, then installs a factory reading from the fixtures folder, loads and steps one
// frame. The test finds components by object path, works the lever and the hub, and reads what the
// recording command on Lift received.
class SceneFileTest : public MechanismSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    auto& types = engine::TypeRegistry::Instance();
    engine::Register<RecordingCommand, engine::Behaviour>(types, "RecordingCommand");
    engine::Register<TestTrackable, Assets::Scripts::Core::TrackableBehaviour>(types, "TestTrackable");
    engine::Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return engine::io::SceneLoader(kSourceDir / "tests" / "fixtures").Load(name, index).scene;
    });
    // A fatal failure in SetUp keeps the test body from running without its scene.
    ASSERT_TRUE(engine::Runtime::Instance().LoadSceneNow("mechanisms_routing"));
    Frames(1);
  }
  template <class T>
  static T& Component(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    // ASSERT_NE would not compile here, since it needs a function that returns void.
    EXPECT_NE(g, nullptr) << path;
    return *g->GetComponent<T>();
  }
};

TEST_F(SceneFileTest, TheLevelDataDrivesTheTriggerTheHubAndTheCollectors) {
  auto& lift = Component<RecordingCommand>("Lift");
  auto& lever = Component<TestTrackable>("Lever");
  auto& trigger = Component<CommandTriggerController>("Trigger");
  EXPECT_EQ(trigger.TargetCharacters, Weights(0));
  EXPECT_FALSE(trigger.DeactivateOnTrigger);
  ASSERT_EQ(trigger.currentWeights.size(), 1u) << "its zone child";

  lever.SetState(1);
  ASSERT_EQ(lift.received.size(), 1u);
  EXPECT_EQ(lift.received[0], nullptr);

  auto& hub = Component<CommandHubController>("Hub");
  EXPECT_EQ(hub.currentState, 0);
  auto package = std::make_shared<engine::ValueMap>();
  package->Set("id", 1);
  hub.Execute(package);
  ASSERT_EQ(lift.received.size(), 2u);
  // The default of -1 keeps a missing key apart from a real stop: id 1 must give stop 2, while
  // state 0 below gives 5.
  EXPECT_EQ(Tweening::Extensions::GetIfContains<int>(lift.received[1], "stop", -1), 2);
  hub.UpdateState(0, false);
  hub.ExecuteCommands(false);
  EXPECT_EQ(Tweening::Extensions::GetIfContains<int>(lift.received[2], "stop", -1), 5);

  auto& timer = Component<AutoCommandController>("Timer");
  EXPECT_NEAR(timer.timeUntilNextExec, 100, 0.1);
  ASSERT_EQ(timer.commands.size(), 1u);
  // Compares addresses: the entry has to be the very component found under Lift, not another of
  // its type.
  EXPECT_EQ(timer.commands[0].get(), &lift);
  auto& mux = Component<CommandMuxController>("Timer");
  EXPECT_FALSE(mux.IsActive);
  EXPECT_EQ(mux.commands.size(), 1u) << "the lever takes no commands";
}

}  // namespace
}  // namespace mechanisms_test
