// The switch variants: the airport lever's mirroring and feedback return,
// the floor button's package, feedback hold and self-release, the
// pressure switch's lights and checkpoint, the one-position lever's
// pulses, and the valve and tap shake.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/states/i_character_state.hpp"
#include "characters/states/i_interact_state.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/core/command_parameter.hpp"
#include "mechanisms/switches/airport_switch_controller.hpp"
#include "mechanisms/switches/button_controller.hpp"
#include "mechanisms/switches/hydro_switch_controller.hpp"
#include "mechanisms/switches/one_position_switch_controller.hpp"
#include "mechanisms/switches/position_switch_controller.hpp"
#include "mechanisms/switches/water_tap_controller.hpp"
#include "switch_scene.hpp"

namespace mechanisms_test {
namespace {

using Assets::Scripts::Core::CommandParameter;
using Assets::Scripts::Model::ParameterTypes;
using Tweening::Extensions;

// Drives the switch variants through the shared scene fixture. A test builds a switch, sets its
// fields, runs one frame so that start-up takes them in, then calls Interact and runs enough
// frames for the delayed flip. Receivers record the packages in order of arrival, and calling
// Complete on a package plays the mechanism reporting back. The tests then read state, lamps,
// sounds and change events. Fields that shape start-up have to be set before that first frame, and
// change listeners are added after it, so they hear what the test itself causes.
CommandParameter Text(const std::string& key, const std::string& value) {
  CommandParameter p;
  p.Key = key;
  p.Type = ParameterTypes::String;
  p.StringValue = value;
  return p;
}

// A character standing on a switch: it asks for the release when it is
// made to leave, as the standing state does.
class StandingOnSwitch : public Assets::Scripts::Model::Characters::CharacterStates::ICharacterState,
                         public Assets::Scripts::Model::Characters::CharacterStates::IInteractState {
 public:
  explicit StandingOnSwitch(engine::Ref<Assets::Scripts::Core::IInteract> target) : target_(std::move(target)) {}
  bool IsInterruptable() const override { return true; }
  void Update() override {}
  void Begin() override {}
  // Ending the state is what asks for the release, with the same false argument that other tests
  // pass by hand. A null target is skipped.
  void End() override {
    if (auto* t = target_.get()) t->Interact(engine::Value(false));
  }
  // This Interact names the switch the character is on; the target's own Interact, called in End,
  // is the request.
  engine::Ref<Assets::Scripts::Core::IInteract> Interact() const override { return target_; }

 private:
  engine::Ref<Assets::Scripts::Core::IInteract> target_;
};

class SwitchVariantsTest : public SwitchSceneTest {
 protected:
  // The fallback "-" keeps a package without an action distinct from one whose action is empty.
  static std::string Action(const engine::ValueMapPtr& p) {
    return Extensions::GetIfContains<std::string>(p, CommandPackageKeys::Action, std::string("-"));
  }

  // Opens the valve or tap, then its base runs between about -1 and 1
  // until Shake is cleared.
  template <class S>
  void ExpectShakesWhileOpen(S& s, engine::Transform& base) {
    s.Interact(engine::Value());
    Frames(kDelayFrames + 2);
    ASSERT_TRUE(s.isShaking);
    float low = 0, high = 0;
    // Samples two seconds at 60 frames a second, looking at each frame because the extremes are
    // brief. Both bounds start at 0, so the base has to swing to both sides to pass.
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      low = std::min(low, base.localPosition().y);
      high = std::max(high, base.localPosition().y);
    }
    EXPECT_GT(high, 0.9f);
    EXPECT_LT(low, -0.9f);
    // The inner limits of 0.9 prove the full swing is reached; these outer ones of 1.6 catch a
    // base that drifts away.
    EXPECT_LT(high, 1.6f);
    EXPECT_GT(low, -1.6f);
    s.Shake = false;
    // No frame has run since Shake was cleared, so this is the last shaken height. The base must
    // stay there, not return to its rest height.
    const float y = base.localPosition().y;
    Frames(10);
    EXPECT_FLOAT_EQ(base.localPosition().y, y) << "Shake off holds it still";
  }
};

// --- the airport lever ------------------------------------------------------------------

struct FeedbackCase {
  const char* name;
  int targetsEntries;  // receivers in Targets (Target unused when > 0)
  int completions;     // "@onComplete" calls after the flip
  // Whether the lever should be off after those reports; it also decides if the test goes on to a
  // second crank.
  bool returned;
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const FeedbackCase& c, std::ostream* os) { *os << c.name; }

class AirportFeedbackTest : public SwitchVariantsTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(AirportFeedbackTest, TheLeverReturnsSilentlyOnceEveryTargetHasReported) {
  const FeedbackCase& c = GetParam();
  auto& s = MakeSwitch<AirportSwitchController>("Lever", kLeverChildren);
  s.DeactivateOnFeedback = true;
  s.InitialState = States::Activated;  // feedback levers always start off
  std::vector<RecordingCommand*> receivers;
  // Zero entries means the single Target field is used, so there is still one receiver and one
  // report to wait for.
  if (c.targetsEntries == 0) {
    receivers.push_back(&Receiver("Claw"));
    s.Target = T(*receivers.back());
  }
  for (int i = 0; i < c.targetsEntries; ++i) {
    receivers.push_back(&Receiver("Claw" + std::to_string(i)));
    s.Targets.push_back(T(*receivers.back()));
  }
  Frames(1);
  ASSERT_EQ(s.currentState, States::Deactivated);
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(s.currentState, States::Activated);
  ASSERT_EQ(receivers[0]->received.size(), 1u);
  EXPECT_FALSE(s.Interact(engine::Value())) << "refused while it waits";

  const engine::ValueMapPtr package = receivers[0]->received[0];
  // The reports all go through the first receiver's package. The lever counts reports and not who
  // sent them, so two calls here serve for two claws.
  for (int i = 0; i < c.completions; ++i) Complete(package);
  // Checked before another frame runs: the last report returns the lever at once, without the
  // delay of a crank.
  EXPECT_EQ(s.currentState, c.returned ? States::Deactivated : States::Activated);
  EXPECT_EQ(s.State(), c.returned ? 0 : 1);
  // Waits out a whole flip delay, so that a send or sound scheduled by the return would show up.
  // The one sound is the crank's.
  Frames(kDelayFrames + 2);
  EXPECT_EQ(receivers[0]->received.size(), 1u) << "the return sends nothing";
  EXPECT_EQ(Sounds(), 1);
  // Cases that did not return are still waiting and would refuse the second crank, so they stop
  // here.
  if (c.returned) {
    EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaLuzVermelha");
    // An extra report leaves the count at 0, not below it, so the next
    // crank waits for its own full set of reports again.
    Complete(package);
    EXPECT_EQ(s.numActiveTargets, 0);
    EXPECT_EQ(s.currentState, States::Deactivated);
    s.Interact(engine::Value());
    Frames(kDelayFrames + 2);
    ASSERT_EQ(s.currentState, States::Activated);
    ASSERT_EQ(receivers[0]->received.size(), 2u);
    for (int i = 0; i < c.completions; ++i) Complete(receivers[0]->received[1]);
    EXPECT_EQ(s.currentState, States::Deactivated);
  }
}

// With two targets, one report leaves one outstanding and the lever stays on; the second brings
// the count to 0 and returns it. With one target and no report the count stays at 1.
INSTANTIATE_TEST_SUITE_P(Cases, AirportFeedbackTest,
                         ::testing::Values(FeedbackCase{"OneOfTwoReportsStaysOn", 2, 1, false},
                                           FeedbackCase{"BothOfTwoReportReturns", 2, 2, true},
                                           FeedbackCase{"OnlyTargetReturnsOnTheFirstReport", 0, 1, true},
                                           FeedbackCase{"NoReportStaysOn", 1, 0, false}),
                         [](const ::testing::TestParamInfo<FeedbackCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold nothing but letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// A mechanism already where it was sent: it reports back before Execute
// returns.
class InstantReceiver : public engine::Behaviour, public Assets::Scripts::Core::ICommand {
 public:
  // The report runs inside the switch's own send, so the lever has to be ready to count it before
  // it calls Execute. A package without a callback is still counted as a call.
  void Execute(const engine::ValueMapPtr& package) override {
    ++calls;
    if (const engine::Value* v = package ? package->Find(CommandPackageKeys::OnComplete) : nullptr)
      (*v->As<engine::CallbackPtr>())(engine::Value());
  }
  int calls = 0;
};

TEST_F(SwitchVariantsTest, AFeedbackLeverWhoseReceiverReportsAtOnceStillReturns) {
  auto& claw = Create("Claw").AddComponent<InstantReceiver>();
  auto& s = MakeSwitch<AirportSwitchController>("Lever", kLeverChildren);
  s.DeactivateOnFeedback = true;
  s.Targets = {T(claw)};
  Frames(1);
  std::vector<int> changes;
  s.StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(claw.calls, 1);
  EXPECT_EQ(s.currentState, States::Deactivated) << "not left down, refusing every crank";
  // The report arrives in the middle of the flip, yet listeners must hear the 1 before the 0.
  EXPECT_EQ(changes, std::vector<int>({1, 0}));
  EXPECT_TRUE(s.Interact(engine::Value()));
}

TEST_F(SwitchVariantsTest, TheAirportPackageCarriesItsParametersAndARepeatedKeyIsSkipped) {
  RecordingCommand& claw = Receiver("Claw");
  auto& s = MakeSwitch<AirportSwitchController>("Lever", kLeverChildren);
  s.Target = T(claw);
  s.SwitchId = 4;
  // The second parameter deliberately clashes with the id the switch itself puts in the package,
  // which is 4 here.
  s.CommandParameters = {Text("Action", "Drop"), Text("id", "99")};
  Frames(1);
  // Starts capturing before the crank because the package, and with it the message about the
  // repeated key, is made during the flip.
  engine::log::Capture log;
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  ASSERT_EQ(claw.received.size(), 1u);
  const auto& p = claw.received[0];
  // The clashing parameter adds no second "id", and the other one still follows. There is no
  // "@onComplete", as this lever does not wait for feedback.
  EXPECT_EQ(p->Keys(), std::vector<std::string>({"id", "state", "Action"}));
  EXPECT_EQ(Action(p), "Drop");
  EXPECT_EQ(Extensions::GetIfContains<int>(p, CommandPackageKeys::Id, -1), 4) << "level data cannot replace the id";
  EXPECT_TRUE(log.Contains("already holds \"id\""));
  EXPECT_EQ(s.currentState, States::Activated) << "the flip went through";
}

TEST_F(SwitchVariantsTest, AnInvertedAirportLeverHasItsInteractionPointOppositeItsLever) {
  for (bool invert : {false, true}) {
    auto& s = MakeSwitch<AirportSwitchController>(invert ? "Inverted" : "Plain", kLeverChildren);
    engine::Transform& root = s.transform();
    root.Find("InteractPosition")->SetLocalPosition({-30, 0, 0});
    // The two poses are authored leaning opposite ways, -30 and 20 degrees. Start-up has to keep
    // the size of each angle and choose the sign itself.
    root.Find("ActivatedLeaverTransform")->SetLocalEulerAngles({0, 0, 330});  // -30
    root.Find("DeactivatedLeaverTransform")->SetLocalEulerAngles({0, 0, 20});
    root.Find("LuzSpirte")->SetLocalPosition({12, 5, 0});
    s.Invert = invert;
    Frames(1);
    // The sign expected throughout: the plain lever keeps its interaction point at -30 and lamp at
    // 12, the inverted one has them at 30 and -12.
    const float d = invert ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(root.Find("InteractPosition")->localPosition().x, -30 * d) << invert;
    EXPECT_FLOAT_EQ(root.Find("InteractPosition")->localScale().x, d);
    EXPECT_FLOAT_EQ(root.Find("LuzSpirte")->localPosition().x, 12 * d);
    // The poses lean to the lamp's side: 30 and 20 degrees, signed by d.
    auto signedZ = [&](const char* name) {
      // Angles read back between 0 and 360, so those above 180 are folded to negative: 330 becomes
      // -30, while 20 stays 20.
      float z = root.Find(name)->localEulerAngles().z;
      return z > 180 ? z - 360 : z;
    };
    EXPECT_NEAR(signedZ("ActivatedLeaverTransform"), 30 * d, 1e-3);
    EXPECT_NEAR(signedZ("DeactivatedLeaverTransform"), 20 * d, 1e-3);
    EXPECT_FLOAT_EQ(s.look.leaverSprite->scale().x, d);
    EXPECT_FLOAT_EQ(s.GetInteractionDirection({}), d) << "the character faces the lever";
  }
}

TEST_F(SwitchVariantsTest, APlainAirportLeverSpringsBackTheShortWayAndItsLampShowsTheState) {
  auto& s = MakeSwitch<AirportSwitchController>("Lever", kLeverChildren);
  engine::Transform& root = s.transform();
  root.Find("ActivatedLeaverTransform")->SetLocalEulerAngles({0, 0, 30});
  root.Find("DeactivatedLeaverTransform")->SetLocalEulerAngles({0, 0, 340});  // becomes 20
  Frames(1);
  engine::Transform* lever = root.Find("Manopla");
  s.Interact(engine::Value());
  Frames(kDelayFrames + 1);
  EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaLuzVerde");
  // Largest distance from 25, the middle of the poses at 30 and 20. Moving between them stays
  // within 5 degrees, plus half a degree of slack; going the long way round would pass 180, a
  // distance of 155.
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    peak = std::max(peak, std::fabs(lever->localEulerAngles().z - 25));
  }
  EXPECT_NEAR(lever->localEulerAngles().z, 20, 1e-3) << "back at rest";
  EXPECT_LE(peak, 5.5f) << "between the two poses, never round the far side";
  // The handle springs back but the switch stays on: the pose at rest does not tell the state, the
  // lamp does.
  EXPECT_EQ(s.currentState, States::Activated);
}

// --- the floor button -----------------------------------------------------------------

TEST_F(SwitchVariantsTest, AButtonSendsItsParametersWithIgnoreCheckpointAndRefusesASecondPress) {
  RecordingCommand& gate = Receiver("Gate");
  auto& s = MakeSwitch<ButtonController>("Button", kButtonChildren);
  s.Target = T(gate);
  // Press and release have separate parameter lists, so each package carries its own action.
  s.ActivateCommandParameters = {Text("Action", "Open")};
  s.DeactivateCommandParameters = {Text("Action", "Close")};
  Frames(1);
  EXPECT_FLOAT_EQ(s.animationDelay, 0.1f);
  ASSERT_EQ(s.pointers.size(), 1u);
  EXPECT_EQ(s.GetInteractionTransform({}).get(), s.transform().Find("Base/BotaoBase/InteractPosition"));
  EXPECT_TRUE(s.Interact(engine::Value(true)));
  Frames(kQuickFrames + 2);
  // The button is already down, so a second press is refused and sends nothing; the two packages
  // counted below are the press and the release.
  EXPECT_FALSE(s.Interact(engine::Value(true)));
  // A double negative: the green light is expected to be on.
  EXPECT_FALSE(s.greenLight->gameObject().activeSelf() == false);
  EXPECT_FALSE(s.redLight->gameObject().activeSelf());
  EXPECT_TRUE(s.Interact(engine::Value(false)));
  Frames(kQuickFrames + 2);
  ASSERT_EQ(gate.received.size(), 2u);
  EXPECT_EQ(gate.received[0]->Keys(), std::vector<std::string>({"id", "state", "Action", "@ignoreCheckpoint"}));
  EXPECT_EQ(Action(gate.received[0]), "Open");
  EXPECT_EQ(Action(gate.received[1]), "Close");
  EXPECT_TRUE(Extensions::GetIfContains<bool>(gate.received[1], CommandPackageKeys::IgnoreCheckpoint, false));
  EXPECT_TRUE(s.redLight->gameObject().activeSelf());
}

TEST_F(SwitchVariantsTest, AButtonWaitingForFeedbackHoldsUntilTheReportsThenReleases) {
  RecordingCommand& a = Receiver("A");
  RecordingCommand& b = Receiver("B");
  auto& s = MakeSwitch<ButtonController>("Button", kButtonChildren);
  s.Targets = {T(a), T(b)};
  s.WaitForFeedback = true;
  Frames(1);
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  ASSERT_EQ(a.received.size(), 1u);
  EXPECT_TRUE(s.IsWaiting());
  EXPECT_FALSE(s.Interact(engine::Value(false))) << "the character tried to step off";
  // The refused release is remembered, so the button can carry it out later without being asked
  // again.
  EXPECT_TRUE(s.deactivateWhenDone);
  Complete(a.received[0]);
  Frames(kQuickFrames + 2);
  EXPECT_EQ(s.currentState, States::Activated) << "one report of two";
  // The second report ends the wait at once, but the release it sets off takes the usual flip
  // delay, hence the frames before the state is checked.
  Complete(b.received[0]);
  EXPECT_FALSE(s.IsWaiting());
  Frames(kQuickFrames + 2);
  EXPECT_EQ(s.currentState, States::Deactivated);
  ASSERT_EQ(a.received.size(), 2u);
  EXPECT_EQ(StatesOf(a), std::vector<int>({1, 0}));
}

TEST_F(SwitchVariantsTest, AButtonThatDeactivatesImmediatelyLetsGoWhenItsSquashEnds) {
  RecordingCommand& gate = Receiver("Gate");
  auto& s = MakeSwitch<ButtonController>("Button", kButtonChildren);
  s.Target = T(gate);
  s.DeactivateImmediately = true;
  Frames(1);
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  EXPECT_EQ(StatesOf(gate), std::vector<int>({1}));
  // No character was made, so the button has to release itself. Sixty frames allow a second for
  // the squash, and the rest covers the flip that sends the 0.
  Frames(60 + kQuickFrames + 2);
  EXPECT_EQ(StatesOf(gate), std::vector<int>({1, 0}));
  EXPECT_EQ(s.currentState, States::Deactivated);
}

TEST_F(SwitchVariantsTest, AButtonThatDeactivatesImmediatelySendsItsCharacterOffHalfASecondAfterTheFlip) {
  MakeCharacters();
  RecordingCommand& gate = Receiver("Gate");
  auto& s = MakeSwitch<ButtonController>("Button", kButtonChildren);
  s.Target = T(gate);
  s.DeactivateImmediately = true;
  Frames(1);
  Character& tuxa = Get("Tuxa");
  // The state is pushed by hand, so the character need not walk there. When it ends, it asks the
  // button for the release.
  tuxa.PushState(std::make_shared<StandingOnSwitch>(engine::RefTo<Assets::Scripts::Core::IInteract>(s)), true);
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  ASSERT_EQ(StatesOf(gate), std::vector<int>({1}));
  // The flip alone must not dislodge the character.
  EXPECT_NE(dynamic_cast<StandingOnSwitch*>(tuxa.PeekState().get()), nullptr);
  Frames(26);  // 0.43 s after the flip
  EXPECT_NE(dynamic_cast<StandingOnSwitch*>(tuxa.PeekState().get()), nullptr) << "still on it";
  // 26 + 6 = 32 frames, or 0.53 s, which is just past the half second; the check before it was
  // just short of it.
  Frames(6);
  EXPECT_EQ(dynamic_cast<StandingOnSwitch*>(tuxa.PeekState().get()), nullptr) << "sent off";
  // The release asked for by the ended state goes through an ordinary flip, so its package needs
  // this wait.
  Frames(kQuickFrames + 2);
  EXPECT_EQ(StatesOf(gate), std::vector<int>({1, 0})) << "its leaving released the button";
  EXPECT_EQ(s.currentState, States::Deactivated);
}

// Held stood-on switches restore released, announced as loaded, not changed.
TEST_F(SwitchVariantsTest, ACheckpointTakenWhileAButtonOrPressureSwitchIsHeldRestoresItReleased) {
  auto& button = MakeSwitch<ButtonController>("Button", kButtonChildren);
  auto& pressure = MakeSwitch<PositionSwitchController>("Pressure", kPressureChildren);
  Frames(1);
  for (SwitchControllerBase* s : std::vector<SwitchControllerBase*>{&button, &pressure})
    s->Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  ASSERT_EQ(button.currentState, States::Activated);
  ASSERT_EQ(pressure.currentState, States::Activated);
  EXPECT_TRUE(pressure.lights[1]->gameObject().activeSelf());
  // Saved while both are on, so a restore that simply put back the live state would fail the
  // checks below.
  Checkpoints().SetCheckpoint();
  std::vector<int> changes;
  // Subscribed after the presses, so an entry in changes could come only from the load.
  for (SwitchControllerBase* s : std::vector<SwitchControllerBase*>{&button, &pressure})
    s->StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(button.currentState, States::Deactivated);
  EXPECT_EQ(pressure.currentState, States::Deactivated);
  EXPECT_EQ(button.State(), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(pressure.lights[0]->gameObject().activeSelf());
  EXPECT_FALSE(pressure.backLights[0]->gameObject().activeSelf());
}

TEST_F(SwitchVariantsTest, APressureSwitchSendsThePlainPackageWithIgnoreCheckpoint) {
  RecordingCommand& door = Receiver("Door");
  auto& s = MakeSwitch<PositionSwitchController>("Pressure", kPressureChildren);
  s.Target = T(door);
  Frames(1);
  EXPECT_EQ(s.lights.size(), 2u);
  EXPECT_EQ(s.backLights.size(), 1u);
  EXPECT_EQ(s.Class(), Assets::Scripts::Model::InteractionClasses::Switch);
  s.Interact(engine::Value(true));
  Frames(kQuickFrames + 2);
  ASSERT_EQ(door.received.size(), 1u);
  // No parameters were set, so nothing stands between the state and "@ignoreCheckpoint", unlike
  // the button's package with its action.
  EXPECT_EQ(door.received[0]->Keys(), std::vector<std::string>({"id", "state", "@ignoreCheckpoint"}));
}

// --- the one-position lever ----------------------------------------------------------

TEST_F(SwitchVariantsTest, AOnePositionLeverWithADurationPulsesOnlyItsIdAndKeepsItsState) {
  RecordingCommand& a = Receiver("A");
  RecordingCommand& b = Receiver("B");
  auto& s = MakeSwitch<OnePositionSwitchController>("Pulse", kLeverChildren);
  s.Targets = {T(a), T(b)};
  s.SwitchId = 2;
  // A duration above zero selects the pulse; the test after next leaves it unset and gets an
  // ordinary on/off switch.
  s.Duration = 2;
  Frames(1);
  std::vector<int> changes;
  s.StateChanged().Subscribe([&changes](auto&, int v) { changes.push_back(v); });
  // The second round shows that the lever takes a new crank once its pulse is over.
  for (int crank = 0; crank < 2; ++crank) {
    s.Interact(engine::Value());
    Frames(kDelayFrames + 2);
    EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerde") << crank;
    Frames(100);
    EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerde") << "green for 2 s";
    // Brackets the two seconds, which are 120 frames: about 100 after the pulse starts the lamp is
    // still green, about 125 after it is red.
    Frames(25);
    EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerm");
  }
  ASSERT_EQ(a.received.size(), 2u);
  ASSERT_EQ(b.received.size(), 2u);
  // A pulse has no on or off to tell, so the state key is absent.
  EXPECT_EQ(a.received[0]->Keys(), std::vector<std::string>({"id"}));
  EXPECT_EQ(Extensions::GetIfContains<int>(a.received[1], CommandPackageKeys::Id, -1), 2);
  // Compares addresses, since the contents are alike. The airport lever differs here: its targets
  // share one package.
  EXPECT_NE(a.received[0].get(), b.received[0].get()) << "each receiver its own package";
  EXPECT_EQ(s.State(), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Sounds(), 2);
}

TEST_F(SwitchVariantsTest, AOnePositionLeverWithoutADurationIsAPlainSwitch) {
  RecordingCommand& a = Receiver("A");
  auto& s = MakeSwitch<OnePositionSwitchController>("Lever", kLeverChildren);
  s.Target = T(a);
  Frames(1);
  s.Interact(engine::Value());
  Frames(kDelayFrames + 2);
  EXPECT_EQ(StatesOf(a), std::vector<int>({1}));
  EXPECT_EQ(s.State(), 1);
  EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerde");
  Checkpoints().SetCheckpoint();
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  // The lever was on when saved, yet its lamp comes back red. The state after the load is not
  // checked here.
  EXPECT_EQ(s.look.lightSprite->CurrentSpriteName(), "manivelaElevador_LuzVerm") << "restored lamps show off";
}

// --- the valve and the tap -----------------------------------------------------------

TEST_F(SwitchVariantsTest, AnOpenValveSpinsItsWheelAndShakes) {
  auto& s = MakeSwitch<HydroSwitchController>("Valve", kValveChildren);
  Frames(1);
  // A closed valve is worked from one point and an open one from another, so the answer changes
  // with the state.
  EXPECT_EQ(s.GetInteractionTransform({}).get(), s.transform().Find("ActivatePosition"));
  ExpectShakesWhileOpen(s, *s.transform().Find("Base"));
  Frames(60);
  // The wheel ends at -1011 degrees. Angles read back within one turn, so the expected value is
  // folded too: -1011 + 3 * 360 = 69.
  EXPECT_NEAR(s.leaver->eulerAngles().z, engine::mathf::Repeat360(-1011), 1e-2);
  // The shake helper clears Shake but leaves the valve open, so the closing position is expected.
  EXPECT_EQ(s.GetInteractionTransform({}).get(), s.transform().Find("DeactivatePosition"));
}

TEST_F(SwitchVariantsTest, AnOpenTapFacesItsHandleAndShakes) {
  auto& s = MakeSwitch<WaterTapController>("Tap", kValveChildren);
  Frames(1);
  // The handle is mirrored while the tap is closed and turns to 1 once it is open, as checked
  // after the shake.
  EXPECT_FLOAT_EQ(s.leaver->localScale().x, -1);
  ExpectShakesWhileOpen(s, *s.transform().Find("Base"));
  EXPECT_FLOAT_EQ(s.leaver->localScale().x, 1);
}

}  // namespace
}  // namespace mechanisms_test
