// Triggers at a restart from the checkpoint: what the restore sets up (a
// hub back in the state that opens a trigger, a character put back inside
// a trigger's zone, a selection moved) is the trigger's new baseline, not
// a rising edge; what the player does afterwards fires it as before.

#include <gtest/gtest.h>

#include <memory>

#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

namespace mechanisms_test {
namespace {

class CountingTrigger : public TriggerControllerBase {
 public:
  void Execute() override { ++fired; }
  int fired = 0;
};

class TriggerRestoreTest : public MechanismSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    MakeCharacters();
  }
  static Assets::Scripts::Managers::CheckpointManager& Checkpoints() {
    return Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  }
  // A hub of one switch: its State is that switch's bit.
  CommandHubController& MakeHub() {
    auto& hub = Create("Hub").AddComponent<CommandHubController>();
    hub.NumberOfActivators = 1;
    hub.CommandValuesTable = {CommandHubController::Row{}, CommandHubController::Row{}};
    return hub;
  }
  // A trigger that stays on, with its zone (when given) as its child.
  CountingTrigger& MakeTrigger(Weights targets, const Assets::Scripts::Core::LevelConstraint* gate,
                               engine::GameObject** zone = nullptr) {
    engine::GameObject& g = Create("Trigger");
    if (zone) {
      *zone = &ZoneBox("Zone", {1000, 0, 0}, {100, 100, 10}, &g.transform());
      (*zone)->AddComponent<TriggerActivator>();
    }
    auto trigger = std::make_shared<CountingTrigger>();
    trigger->TargetCharacters = targets;
    trigger->DeactivateOnTrigger = false;
    if (gate) trigger->Constraints = {*gate};
    g.Attach(trigger);
    Frames(2);
    return *trigger;
  }
};

TEST_F(TriggerRestoreTest, AHubRestoredToItsOpeningStateFiresNothing) {
  CommandHubController& hub = MakeHub();
  Assets::Scripts::Core::LevelConstraint gate;
  gate.Target = engine::RefTo(hub.transform());
  gate.State = 1;
  CountingTrigger& t = MakeTrigger(static_cast<Weights>(0), &gate);
  Controller().SetCheckpointCharacter(Weights::Tuxa, {0, 0, 0});
  Controller().SetCheckpointCharacter(Weights::Druv, {300, 0, 0});

  hub.ExecuteHub(1, true, false);
  ASSERT_EQ(t.fired, 1);
  Checkpoints().SetCheckpoint();
  hub.ExecuteHub(1, false, false);
  ASSERT_EQ(hub.State(), 0);

  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  ASSERT_EQ(hub.State(), 1);
  Frames(10);
  Controller().SetSelectedCharacter(&Get("Druv"));  // any evaluation
  Frames(10);
  EXPECT_EQ(t.fired, 1) << "the restore is no cause to fire";

  // The player closing and opening the hub again fires it.
  hub.ExecuteHub(1, false, false);
  hub.ExecuteHub(1, true, false);
  EXPECT_EQ(t.fired, 2);
}

TEST_F(TriggerRestoreTest, ACharacterPutBackInsideTheZoneFiresNothingUntilItLeavesAndComesBack) {
  engine::GameObject* zone = nullptr;
  CountingTrigger& t = MakeTrigger(Weights::Tuxa, nullptr, &zone);
  Character& tuxa = Get("Tuxa");
  Controller().SetCheckpointCharacter(Weights::Tuxa, {1000, 0, 0});
  Controller().SetCheckpointCharacter(Weights::Druv, {300, 0, 0});
  MoveTo(tuxa, 1000);
  Frames(5);
  ASSERT_EQ(t.fired, 1);
  Checkpoints().SetCheckpoint();
  MoveTo(tuxa, 0);
  Frames(5);

  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  Frames(20);
  ASSERT_NEAR(tuxa.X(), 1000, 0.5f);
  EXPECT_EQ(t.fired, 1) << "she was put there by the restore";

  MoveTo(tuxa, 0);
  Frames(5);
  MoveTo(tuxa, 1000);
  Frames(5);
  EXPECT_EQ(t.fired, 2) << "walking back in is the player's doing";
}

}  // namespace
}  // namespace mechanisms_test
