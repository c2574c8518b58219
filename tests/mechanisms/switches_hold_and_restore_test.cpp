// Switches and the characters on them, and switches at a restart from the
// checkpoint: a held pressure switch is only walked to by a second
// character; feedback switches saved while they waited can be used again
// after the restore; a checkpoint set from inside a flip stores the switch
// as it commands its receivers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/states/character_activating_switch.hpp"
#include "characters/states/character_standing_still.hpp"
#include "mechanisms/switches/airport_switch_controller.hpp"
#include "mechanisms/switches/button_controller.hpp"
#include "mechanisms/switches/position_switch_controller.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"
#include "switch_scene.hpp"

namespace mechanisms_test {
namespace {

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

class SwitchHoldTest : public SwitchSceneTest {
 protected:
  template <class S>
  static bool TopIs(const Character& c) {
    return c.CurrentStateType() == std::type_index(typeid(S));
  }
};

TEST_F(SwitchHoldTest, ASecondCharacterSentToAHeldPressureSwitchOnlyWalksToIt) {
  MakeCharacters();
  RecordingCommand& door = Receiver("Door");
  auto& s = MakeSwitch<PositionSwitchController>("Pressure", kPressureChildren);
  // The characters here have no sprite to face by: they walk rightwards.
  s.transform().SetPosition({400, 0, 0});
  s.Target = T(door);
  Frames(1);
  Character& tuxa = Get("Tuxa");
  Character& druv = Get("Druv");
  MoveTo(tuxa, 350);

  tuxa.HandleInteractRequest(s);
  Frames(30 + kQuickFrames + 4);  // 50 units at 100 a second, then the flip
  ASSERT_EQ(s.currentState, States::Activated);
  ASSERT_TRUE(TopIs<CS::CharacterActivatingSwitch>(tuxa));
  EXPECT_TRUE(s.IsHeld());

  druv.HandleInteractRequest(s);
  Frames(70);  // 100 units
  ASSERT_TRUE(TopIs<CS::CharacterStandingStill>(druv)) << "Druv walked there and stands";
  EXPECT_NEAR(druv.X(), 400, 2);
  EXPECT_EQ(Controller().GetCharacterInteractingWith(s), &tuxa) << "Tuxa still holds it";

  // Druv walks off again: the switch stays on under Tuxa.
  druv.HandleMoveRequest(Vector3(500, 0, 0));
  Frames(60);
  EXPECT_EQ(s.currentState, States::Activated);
  EXPECT_EQ(StatesOf(door), std::vector<int>({1}));

  // A second tap on the switch for Tuxa keeps her on it.
  tuxa.HandleInteractRequest(s);
  Frames(20);
  EXPECT_TRUE(TopIs<CS::CharacterActivatingSwitch>(tuxa));
  EXPECT_EQ(s.currentState, States::Activated);

  // Tuxa stepping off releases it.
  tuxa.HandleMoveRequest(Vector3(600, 0, 0));
  Frames(kQuickFrames + 2);
  EXPECT_EQ(s.currentState, States::Deactivated);
  EXPECT_EQ(StatesOf(door), std::vector<int>({1, 0}));
}

TEST_F(SwitchHoldTest, AFeedbackLeverSavedWhileItWaitedCanBeCrankedAgainAfterTheRestore) {
  RecordingCommand& claw = Receiver("Claw");
  auto& s = MakeSwitch<AirportSwitchController>("Lever", kLeverChildren);
  s.DeactivateOnFeedback = true;
  s.Targets = {T(claw)};
  Frames(1);
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(s.currentState, States::Activated);
  ASSERT_FALSE(s.Interact(engine::Value())) << "it waits for the claw";
  Checkpoints().SetCheckpoint();

  std::vector<int> changes;
  s.StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(s.currentState, States::Deactivated) << "at rest: the claw it waited for was restored too";
  EXPECT_EQ(s.State(), 0);
  EXPECT_TRUE(changes.empty()) << "a restore raises no change";

  EXPECT_TRUE(s.Interact(engine::Value()));
  Frames(kDelayFrames + 2);
  EXPECT_EQ(StatesOf(claw), std::vector<int>({1, 1}));
  // The claw's report of the new crank returns it.
  Complete(claw.received[1]);
  EXPECT_EQ(s.currentState, States::Deactivated);
}

TEST_F(SwitchHoldTest, AButtonRestoredWhileItWaitedForgetsTheReleaseItWasAskedFor) {
  RecordingCommand& lift = Receiver("Lift");
  auto& s = MakeSwitch<ButtonController>("Button", kButtonChildren);
  s.WaitForFeedback = true;
  s.Targets = {T(lift)};
  Frames(1);
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  ASSERT_TRUE(s.IsWaiting());
  ASSERT_FALSE(s.Interact(engine::Value(false))) << "the release waits for the lift";
  Checkpoints().SetCheckpoint();
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(s.currentState, States::Deactivated);
  EXPECT_FALSE(s.IsWaiting());

  // Pressed anew and held: the lift's report ends the wait but asks for no
  // release nobody asked for since the restore.
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  ASSERT_EQ(StatesOf(lift), std::vector<int>({1, 1}));
  Complete(lift.received[1]);
  Frames(kQuickFrames + 2);
  EXPECT_EQ(s.currentState, States::Activated);
  EXPECT_FALSE(s.IsWaiting());
}

// --- a checkpoint set from inside a flip ---------------------------------------------------

// A mechanism whose state follows the package it is sent at once.
class FollowingReceiver : public Assets::Scripts::Core::TrackableBehaviour, public Assets::Scripts::Core::ICommand {
 public:
  void Execute(const engine::ValueMapPtr& package) override {
    const engine::Value* v = package ? package->Find(CommandPackageKeys::State) : nullptr;
    SetState(v && v->ToBoolean() ? 1 : 0);
  }
};

// Sets the checkpoint when it fires, as a section trigger does.
class CheckpointTrigger : public TriggerControllerBase {
 public:
  void Execute() override {
    Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>().SetCheckpoint();
  }
};

struct FlipCheckpointCase {
  const char* name;
  bool gatedOnReceiver;  // else on the switch
};

void PrintTo(const FlipCheckpointCase& c, std::ostream* os) { *os << c.name; }

class FlipCheckpointTest : public SwitchSceneTest, public ::testing::WithParamInterface<FlipCheckpointCase> {};

TEST_P(FlipCheckpointTest, StoresTheSwitchAndItsReceiverInMatchingStates) {
  auto& receiver = Create("Door").AddComponent<FollowingReceiver>();
  auto& s = MakeSwitch<SwitchControllerBase>("Switch");
  s.Target = T(receiver);
  s.ExecuteOnce = true;
  auto trigger = std::make_shared<CheckpointTrigger>();
  trigger->TargetCharacters = static_cast<Weights>(0);
  Assets::Scripts::Core::LevelConstraint gate;
  gate.Target = GetParam().gatedOnReceiver ? T(receiver) : T(s);
  gate.State = 1;
  trigger->Constraints = {gate};
  Create("Trigger").Attach(trigger);
  Frames(1);

  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(receiver.State(), 1);
  ASSERT_FALSE(trigger->IsActive) << "the trigger fired inside the flip";
  EXPECT_EQ(receiver.CheckpointState(), 1);
  EXPECT_EQ(s.CheckpointState(), 1);
  EXPECT_EQ(s.cpCurrentState, States::Activated);
  EXPECT_TRUE(s.cpExecuted) << "the package it sent is saved as sent";

  // Both come back together.
  s.GoTo(States::Deactivated, false);
  receiver.SetState(0);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(s.State(), 1);
  EXPECT_EQ(receiver.State(), 1);
}

INSTANTIATE_TEST_SUITE_P(Gates, FlipCheckpointTest,
                         ::testing::Values(FlipCheckpointCase{"OnTheReceiversState", true},
                                           FlipCheckpointCase{"OnTheSwitchsState", false}),
                         [](const ::testing::TestParamInfo<FlipCheckpointCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mechanisms_test
