// A checkpoint over a small level loaded from its scene file: every stateful
// object comes back to its saved state, and the restore neither sends
// commands nor announces state changes.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/io/scene_loader.hpp"
#include "game_core_test_support.hpp"

namespace game_core_test {
namespace {

class CheckpointSceneTest : public GameCoreTest {
 protected:
  void SetUp() override {
    GameCoreTest::SetUp();
    auto loader = std::make_shared<engine::io::SceneLoader>(FixtureAssets());
    // The lambda holds its own share of the loader, so the loader lives as long as the runtime
    // keeps this factory and not just until SetUp returns.
    runtime().SetSceneFactory([loader](const std::string& name, int index) {
      return std::move(loader->Load(name, index).scene);
    });
    ASSERT_TRUE(runtime().LoadSceneNow("checkpoint_demo"));
  }

  // Finds a component by its object's path. A wrong path or type throws with the path in the
  // message, so a mistake in the scene file ends the test there and not in a null access later.
  template <class T>
  T& Get(const std::string& path) {
    engine::GameObject* object = runtime().activeScene().Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no component on " + path);
    return *component;
  }
};

TEST_F(CheckpointSceneTest, RestoreBringsEveryObjectBackWithoutCommandsOrChangeEvents) {
  auto& lever = Get<DemoLever>("Level/Lever");
  auto& lamp = Get<DemoLamp>("Level/Lamp");
  auto& gate = Get<DemoLamp>("Level/Gate");
  auto& elevator = Get<DemoElevator>("Level/Elevator");
  auto& candy = Get<TrackableBehaviour>("Level/Candy");
  // The lever's two targets come from the scene file. Toggling the lever sets both lamp and gate
  // to 1, as the checks after the first toggle show.
  ASSERT_EQ(lever.Targets.size(), 2u);
  EXPECT_FLOAT_EQ(elevator.Height, 2);

  // The level as the player left it at the checkpoint.
  lever.Toggle();
  elevator.SetState(2);
  // Height is separate from the state number and starts at 2 in the file. Giving it 5 here shows
  // that the checkpoint saves this value as well.
  elevator.Height = 5;
  ASSERT_EQ(lamp.State(), 1);
  ASSERT_EQ(gate.State(), 1);
  checkpoints().SetCheckpoint();

  // Then the player goes on.
  lever.Toggle();
  elevator.SetState(3);
  // This tween would take the height to 9 in 2 s and is cut off after 0.5 s. The restore has to
  // kill it, or it would go on writing over the restored 5.
  elevator.To(Target(elevator), 2.0, {{"Height", engine::Value(9.0f)}});
  Step(0.5);
  candy.SetState(1);
  engine::GameObject* late = runtime().activeScene().Find("Level/LateCrate");
  late->SetActive(true);  // created after the checkpoint: never saved
  auto& crate = *late->GetComponent<DemoLamp>();
  crate.SetState(4);
  ASSERT_EQ(lamp.State(), 0);
  ASSERT_TRUE(!elevator.activeTweens().empty());

  std::map<std::string, int> changed;
  std::map<std::string, std::vector<int>> loaded;
  // The handlers are attached only now, after all the changes above, so whatever they record comes
  // from the restore alone.
  for (TrackableBehaviour* t : std::initializer_list<TrackableBehaviour*>{&lever, &lamp, &gate, &elevator, &candy, &crate}) {
    const std::string name = t->gameObject().name();
    // The name is captured by value because it ends with each turn of the loop; the maps outlive
    // the handlers' use and are taken by reference.
    t->StateChanged().Subscribe([&changed, name](auto&, int) { ++changed[name]; });
    t->StateLoaded().Subscribe([&loaded, name](auto&, int s) { loaded[name].push_back(s); });
  }
  // The earlier toggles have already sent commands, so the counts are noted here and compared
  // after the restore. Restoring the lever to 1 must not send its targets a command again.
  const int lampCommands = lamp.commands;
  const int gateCommands = gate.commands;
  const int crateCommands = crate.commands;

  ASSERT_TRUE(checkpoints().LoadCheckpoint());

  EXPECT_EQ(lever.State(), 1);
  EXPECT_EQ(lamp.State(), 1);
  EXPECT_EQ(gate.State(), 1);
  EXPECT_EQ(elevator.State(), 2);
  EXPECT_FLOAT_EQ(elevator.Height, 5);
  EXPECT_TRUE(elevator.activeTweens().empty());
  EXPECT_EQ(candy.State(), 0);
  EXPECT_EQ(crate.State(), 0) << "an object never saved restores 0";

  EXPECT_EQ(lamp.commands, lampCommands) << "no command during a restore";
  EXPECT_EQ(gate.commands, gateCommands);
  EXPECT_EQ(crate.commands, crateCommands);
  // An entry appears in this map only when a handler runs, so an empty map means that no object
  // raised the event.
  EXPECT_TRUE(changed.empty()) << "a restore raises no StateChanged";
  EXPECT_EQ(loaded["Lever"], std::vector<int>{1});
  EXPECT_EQ(loaded["Lamp"], std::vector<int>{1});
  EXPECT_EQ(loaded["Elevator"], std::vector<int>{2});
  EXPECT_EQ(loaded["Candy"], std::vector<int>{0});
  EXPECT_EQ(loaded["LateCrate"], std::vector<int>{0});

  // The interrupted tween is gone for good: later frames leave the height.
  Step(3.0);
  // The step of 3 s is longer than the 1.5 s the tween still had to run, so a surviving tween
  // would have reached 9.
  EXPECT_FLOAT_EQ(elevator.Height, 5);
}

TEST_F(CheckpointSceneTest, ObjectsAreSavedAndRestoredInTheirCreationOrder) {
  std::vector<std::string> order;
  for (const char* path : {"Level/Lever", "Level/Lamp", "Level/Gate", "Level/Elevator", "Level/Candy"}) {
    auto& t = Get<TrackableBehaviour>(path);
    // Each handler sits on a different object, so the recorded order is the one in which the
    // service restores them, not the order of these subscriptions.
    t.StateLoaded().Subscribe([&order, &t](auto&, int) { order.push_back(t.gameObject().name()); });
  }
  checkpoints().SetCheckpoint();
  ASSERT_TRUE(checkpoints().LoadCheckpoint());
  EXPECT_EQ(order, (std::vector<std::string>{"Lever", "Lamp", "Gate", "Elevator", "Candy"}));
}

TEST_F(CheckpointSceneTest, TheStateIsAReflectedMemberThatAnnouncesWrites) {
  auto& lamp = Get<DemoLamp>("Level/Lamp");
  // Looks the member up by its name as text, so renaming it breaks such readers without a compile
  // error.
  const engine::MemberInfo* member = lamp.Type().FindMember("State");
  ASSERT_NE(member, nullptr) << "reports and tools read the state by name";
  EXPECT_EQ(member->kind, engine::Value::Kind::Int32);
  int raised = 0;
  lamp.StateChanged().Subscribe([&](auto&, int) { ++raised; });
  // Writing through reflection must take the same path as SetState, so one change of value gives
  // exactly one event.
  member->set(lamp, engine::Value(3));
  EXPECT_EQ(member->get(lamp).ToInt32(), 3);
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace game_core_test
