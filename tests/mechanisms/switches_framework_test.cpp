// The switch framework: the delayed, sounding, commanding flip; requests
// within the delay; ExecuteOnce; checkpoints that send nothing and drop a
// pending flip; the one package shared by all receivers; and the crank
// lever's look and interaction points.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "mechanisms/switches/button_controller.hpp"
#include "mechanisms/switches/position_switch_controller.hpp"
#include "mechanisms/switches/switch_controller.hpp"
#include "switch_scene.hpp"

namespace mechanisms_test {
namespace {

using Assets::Scripts::Model::InteractionClasses;

// Sends requests to switches and checks the flip that follows: its state, its sound and the
// package its receivers get. Interact answers at once, but the rest happens only after a delay, so
// each test runs kDelayFrames or kQuickFrames and a few spare frames before looking. Targets and
// initial values are set before the first frame, in which the switch applies its initial state and
// gathers its receivers. RecordingCommand keeps the packages in order, and StatesOf turns them
// into a list that shows how many came as well as what they said.
class SwitchFrameworkTest : public SwitchSceneTest {
 protected:
  // A bare switch (no look) driving one recording receiver, started.
  SwitchControllerBase& Plain(RecordingCommand*& receiver) {
    // Handed back through the parameter so that a test can read or clear what the door received.
    receiver = &Receiver("Door");
    auto& s = MakeSwitch<SwitchControllerBase>("Switch");
    s.Target = T(*receiver);
    s.SwitchId = 3;
    Frames(1);
    return s;
  }
};

// --- the delayed flip ------------------------------------------------------------------

class SwitchDelayTest : public SwitchFrameworkTest, public ::testing::WithParamInterface<int> {};

TEST_P(SwitchDelayTest, TheFlipComesAfterTheDelayWithItsSoundAndOnePackage) {
  const int which = GetParam();
  RecordingCommand& door = Receiver("Door");
  SwitchControllerBase* s = nullptr;
  int delay = kDelayFrames;
  InteractionClasses cls = InteractionClasses::HandSwitch;
  switch (which) {
    case 0:
      s = &MakeSwitch<SwitchControllerBase>("Plain");
      break;
    case 1:
      s = &MakeSwitch<SwitchController>("Crank", kCrankChildren);
      break;
    case 2:
      s = &MakeSwitch<ButtonController>("Button", kButtonChildren);
      // Floor buttons and pressure switches flip after 6 frames instead of 21, and belong to the
      // class that is asked for a definite state.
      delay = kQuickFrames;
      cls = InteractionClasses::Switch;
      break;
    default:
      s = &MakeSwitch<PositionSwitchController>("Pressure", kPressureChildren);
      delay = kQuickFrames;
      cls = InteractionClasses::Switch;
      break;
  }
  s->Target = T(door);
  s->SwitchId = 7;
  // Target and id have to be in place before this frame, since the receivers are looked up during
  // setup.
  Frames(1);
  EXPECT_EQ(s->Class(), cls) << which;
  int successes = 0;
  s->InteractionSuccess().Subscribe([&successes] { ++successes; });

  // Stood-on switches are asked with true; hand switches toggle.
  const engine::Value ask = cls == InteractionClasses::Switch ? engine::Value(true) : engine::Value();
  EXPECT_TRUE(s->Interact(ask));
  EXPECT_EQ(successes, 1);
  // Stops 2 frames short of the delay, and the 4 run later end 2 frames past it: 19 and 23 for a
  // hand switch, 4 and 8 for the quick ones. Frame rounding therefore cannot decide the result.
  Frames(delay - 2);
  EXPECT_EQ(s->currentState, States::Deactivated) << "the old state shows until the delay has passed";
  EXPECT_EQ(s->State(), 0);
  EXPECT_TRUE(door.received.empty());
  EXPECT_EQ(Sounds(), 0);

  Frames(4);
  EXPECT_EQ(s->currentState, States::Activated);
  EXPECT_EQ(s->State(), 1);
  ASSERT_EQ(door.received.size(), 1u);
  // The fallback of -1 keeps a package without an id from passing for one with id 7.
  EXPECT_EQ(Tweening::Extensions::GetIfContains<int>(door.received[0], CommandPackageKeys::Id, -1), 7);
  EXPECT_EQ(StatesOf(door), std::vector<int>({1}));
  EXPECT_EQ(Sounds(), 1);
}

std::string KindName(const ::testing::TestParamInfo<int>& info) {
  // Indexed by the parameter, so the order has to follow the cases in the test's switch.
  // GoogleTest wants these names unique and free of spaces.
  static const char* const names[] = {"Plain", "CrankLever", "FloorButton", "PressureSwitch"};
  return names[info.param];
}

// A value added here needs its own entry in KindName, which does not check the index, and its own
// case in the test; other values fall to the pressure switch.
INSTANTIATE_TEST_SUITE_P(Kinds, SwitchDelayTest, ::testing::Values(0, 1, 2, 3), KindName);

TEST_F(SwitchFrameworkTest, SetupAppliesTheInitialStateSilentlyAndAPauseHoldsTheFlip) {
  RecordingCommand& door = Receiver("Door");
  auto& s = MakeSwitch<SwitchControllerBase>("Switch");
  s.Target = T(door);
  s.InitialState = States::Activated;
  Frames(1);
  EXPECT_EQ(s.currentState, States::Activated);
  EXPECT_EQ(s.State(), 1);
  EXPECT_TRUE(door.received.empty());
  EXPECT_EQ(Sounds(), 0);

  // An empty value asks for the opposite state, so this switch, which started activated, is to
  // send a 0.
  s.Interact(engine::Value());
  engine::Time::SetTimeScale(0);
  // 60 frames are almost three times the delay, so a timer on real time would have flipped by now.
  Frames(60);
  EXPECT_EQ(s.currentState, States::Activated) << "the delay runs on game time";
  engine::Time::SetTimeScale(1);
  // The whole delay is run again because none of it passed while the time scale was 0.
  Frames(kDelayFrames + 2);
  EXPECT_EQ(s.currentState, States::Deactivated);
  EXPECT_EQ(StatesOf(door), std::vector<int>({0}));
}

TEST_F(SwitchFrameworkTest, TwoTogglesWithinTheDelayBothFlipToTheSameState) {
  RecordingCommand* door = nullptr;
  SwitchControllerBase& s = Plain(door);
  s.Interact(engine::Value());
  Frames(5);
  s.Interact(engine::Value());
  // The requests fall 5 frames apart, so the flips are due at about frames 21 and 26. The run ends
  // at 32, after both.
  Frames(kDelayFrames + 6);
  EXPECT_EQ(StatesOf(*door), std::vector<int>({1, 1})) << "both computed the other state from the same current one";
  EXPECT_EQ(Sounds(), 2);
  EXPECT_EQ(s.currentState, States::Activated);
}

TEST_F(SwitchFrameworkTest, ALookThatKillsTheSwitchTweensAbsorbsASecondToggleWithinTheDelay) {
  RecordingCommand& door = Receiver("Door");
  auto& s = MakeSwitch<SwitchController>("Crank", kCrankChildren);
  s.Target = T(door);
  Frames(1);
  s.Interact(engine::Value());
  Frames(5);
  s.Interact(engine::Value());
  // Same timing as for the bare switch above, 5 frames and then 27, so the single package and
  // sound come from the crank's look and not from a shorter wait.
  Frames(kDelayFrames + 6);
  EXPECT_EQ(StatesOf(door), std::vector<int>({1}));
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(s.currentState, States::Activated);
}

TEST_F(SwitchFrameworkTest, ARequestForTheCurrentStateOnlyRaisesInteractionSuccess) {
  RecordingCommand* door = nullptr;
  SwitchControllerBase& s = Plain(door);
  s.Interact(engine::Value(true));
  Frames(kDelayFrames + 2);
  // The first request really flips and sends a package, which is cleared here. The sound count
  // cannot be cleared, which is why 1 and not 0 is expected below.
  door->received.clear();
  int successes = 0;
  s.InteractionSuccess().Subscribe([&successes] { ++successes; });
  EXPECT_TRUE(s.Interact(engine::Value(true)));
  Frames(kDelayFrames + 2);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(door->received.empty());
  EXPECT_EQ(Sounds(), 1) << "only the first flip sounded";
  // A value that is not a boolean toggles.
  s.Interact(engine::Value(1));
  Frames(kDelayFrames + 2);
  EXPECT_EQ(StatesOf(*door), std::vector<int>({0}));
}

// --- ExecuteOnce ---------------------------------------------------------------------------

TEST_F(SwitchFrameworkTest, ExecuteOnceSendsOnePackageUntilAnEarlierCheckpointIsRestored) {
  RecordingCommand* door = nullptr;
  SwitchControllerBase& s = Plain(door);
  s.ExecuteOnce = true;
  // Saved before any flip, so this checkpoint holds the switch deactivated and not yet spent.
  Checkpoints().SetCheckpoint();

  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  // The second flip goes back to deactivated, and without ExecuteOnce the list would read 1, 0.
  EXPECT_EQ(StatesOf(*door), std::vector<int>({1}));
  EXPECT_EQ(Sounds(), 2) << "it still flips and sounds";
  EXPECT_EQ(s.currentState, States::Deactivated);
  EXPECT_TRUE(s.executed);

  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_FALSE(s.executed);
  door->received.clear();
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  EXPECT_EQ(StatesOf(*door), std::vector<int>({1}));

  // A checkpoint taken after the first flip keeps it spent.
  Checkpoints().SetCheckpoint();
  // The spent mark is part of what a checkpoint saves, so restoring one taken after the package
  // went out does not allow another.
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  door->received.clear();
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  EXPECT_TRUE(door->received.empty());
}

// --- checkpoints ---------------------------------------------------------------------------

TEST_F(SwitchFrameworkTest, ARestoreDuringTheDelayDropsTheFlipAndShowsTheSavedStateSilently) {
  RecordingCommand* door = nullptr;
  SwitchControllerBase& s = Plain(door);
  s.IsEnabled = true;
  Checkpoints().SetCheckpoint();
  // Changed after the save so that the restore has something to bring back; were it left true, the
  // later check would pass without a restore.
  s.IsEnabled = false;
  std::vector<int> changes;
  std::vector<int> loads;
  s.StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  s.StateLoaded().Subscribe([&loads](auto&, int v) { loads.push_back(v); });

  s.Interact(engine::Value());
  Frames(10);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  // 10 frames of the delay had passed, and another 31 take the test well beyond the moment when
  // the dropped flip was due.
  Frames(kDelayFrames + 10);
  EXPECT_TRUE(door->received.empty());
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(s.currentState, States::Deactivated);
  EXPECT_TRUE(s.IsEnabled);
  EXPECT_TRUE(changes.empty());
  // A restore is reported through StateLoaded alone, once and with the saved state, so listeners
  // to StateChanged do not take it for a flip.
  EXPECT_EQ(loads, std::vector<int>({0}));
}

TEST_F(SwitchFrameworkTest, ARestoreAfterFlipsShowsTheSavedStateAndSendsNothing) {
  RecordingCommand& door = Receiver("Door");
  auto& s = MakeSwitch<SwitchController>("Crank", kCrankChildren);
  s.Target = T(door);
  Frames(1);
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  Checkpoints().SetCheckpoint();
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(s.currentState, States::Deactivated);
  door.received.clear();
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(s.currentState, States::Activated);
  EXPECT_EQ(s.State(), 1);
  // The lamp is checked with no frame run since the restore, so the look has to follow the saved
  // state at once.
  EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerde");
  // A flip caused by the restore would only send after the delay, so the empty list means
  // something only once that has passed.
  Frames(kDelayFrames + 2);
  EXPECT_TRUE(door.received.empty());
}

// --- receivers -------------------------------------------------------------------------------

TEST_F(SwitchFrameworkTest, OnePackageObjectGoesToEveryReceiverTargetFirst) {
  RecordingCommand& first = Receiver("First");
  RecordingCommand& second = Receiver("Second");
  RecordingCommand& third = Receiver("Third");
  engine::GameObject& plain = Create("NoReceiver");
  auto& s = MakeSwitch<SwitchControllerBase>("Switch");
  // Target is the receiver created last, so finding it at the front of commands shows that the
  // order comes from the fields and not from creation.
  s.Target = T(third);
  s.Targets = {T(first), engine::RefTo(plain.transform()), T(second)};
  Frames(1);
  ASSERT_EQ(s.commands.size(), 3u) << "an object without a receiver adds none";
  EXPECT_EQ(s.commands[0].get(), &third);

  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(first.received.size(), 1u);
  ASSERT_EQ(second.received.size(), 1u);
  ASSERT_EQ(third.received.size(), 1u);
  // Compares addresses, not contents: the receivers hold the same map, so one that altered its
  // package would alter it for the others too.
  EXPECT_EQ(first.received[0].get(), second.received[0].get());
  EXPECT_EQ(first.received[0].get(), third.received[0].get());
  EXPECT_EQ(first.received[0]->Keys(), std::vector<std::string>({"id", "state"}));
}

TEST_F(SwitchFrameworkTest, AReceiverDestroyedSinceSetupIsSkipped) {
  RecordingCommand& gone = Receiver("Gone");
  RecordingCommand& kept = Receiver("Kept");
  auto& s = MakeSwitch<SwitchControllerBase>("Switch");
  s.Targets = {T(gone), T(kept)};
  Frames(1);
  // Destroyed after the setup frame has gathered the receivers, so the switch still lists it when
  // it comes to send.
  engine::Destroy(&gone.gameObject());
  Frames(1);
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  EXPECT_EQ(kept.received.size(), 1u);
}

// --- the crank lever -------------------------------------------------------------------------

TEST_F(SwitchFrameworkTest, TheCrankLeverSnapsToItsPoseAndShowsItsLampAndGlow) {
  auto& s = MakeSwitch<SwitchController>("Crank", kCrankChildren);
  engine::Transform& root = s.transform();
  // The two poses lie on opposite sides, at x 10 and -10, so the lever's x alone tells which was
  // applied. They are set before the first frame because the switch takes up its starting pose
  // then.
  root.Find("ActivatedLeaverTransform")->SetLocalPosition({10, 20, 0});
  root.Find("ActivatedLeaverTransform")->SetLocalEulerAngles({0, 0, 40});
  root.Find("DeactivatedLeaverTransform")->SetLocalPosition({-10, 20, 0});
  root.Find("DeactivatedLeaverTransform")->SetLocalEulerAngles({0, 0, 320});
  root.Find("ActivatePosition")->SetLocalScale({-1, 1, 1});
  Frames(1);
  engine::Transform* lever = root.Find("Manopla");
  EXPECT_FLOAT_EQ(lever->localPosition().x, -10);
  EXPECT_EQ(s.look.leaverSprite->CurrentSpriteName(), "Lab_ManivelaManoplaDes");
  EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerm");
  EXPECT_EQ(s.look.brightSprite->color(), engine::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(s.GetInteractionTransform({}).get(), root.Find("ActivatePosition"));
  // The direction follows the x scale of the current interaction point: -1 as set on
  // ActivatePosition above, and 1 from the untouched DeactivatePosition after the flip.
  EXPECT_FLOAT_EQ(s.GetInteractionDirection({}), -1);
  // A switch without a look has no direction and says so with NaN, which equals nothing, itself
  // included, and so needs isnan.
  EXPECT_TRUE(std::isnan(SwitchControllerBase().GetInteractionDirection({})));

  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  EXPECT_FLOAT_EQ(lever->localPosition().x, 10);
  EXPECT_NEAR(lever->localEulerAngles().z, 40, 1e-3);
  EXPECT_EQ(s.look.leaverSprite->CurrentSpriteName(), "Lab_ManivelaManoplaAtiva");
  EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerde");
  EXPECT_EQ(s.look.brightSprite->color(), engine::Color(0, 1, 0, 0.5f));
  // The point offered is the one for the next action: once the lever is activated, the character
  // is sent to where it can be deactivated.
  EXPECT_EQ(s.GetInteractionTransform({}).get(), root.Find("DeactivatePosition"));
  EXPECT_FLOAT_EQ(s.GetInteractionDirection({}), 1);
}

}  // namespace
}  // namespace mechanisms_test
