// Command routing: the receiver rule, the command trigger, the hub's
// per-target stop values and checkpoint, the collector, and the timer of
// the automatic sender.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/commands/auto_command_controller.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/commands/command_mux_controller.hpp"
#include "mechanisms/commands/command_package_keys.hpp"
#include "mechanisms/commands/command_receivers.hpp"
#include "mechanisms/triggers/command_trigger_controller.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "tween/extensions.hpp"

namespace mechanisms_test {
namespace {

using Tweening::Extensions;
using Ints = std::vector<int>;

// Checks how a command package finds its receiver and what arrives there, using receivers that
// record what they get. Packages are handed over directly or come from a trigger, a hub or a
// timer, and the tests then read `received`. HubTest builds a hub whose switch mask picks a row of
// stop values, one column per target; AutoTest attaches a timer and steps the clock. Fields are
// set before a component is attached where it reads them as it starts, and a frame is run after a
// destroy before anything is checked.
class CommandsTest : public MechanismSceneTest {
 protected:
  // An object whose first command receiver records.
  RecordingCommand& Receiver(const std::string& name) { return Create(name).AddComponent<RecordingCommand>(); }
  // The senders' target fields hold transforms, not receivers, so components and objects are both
  // turned into a transform reference.
  static engine::Ref<engine::Transform> T(engine::Component& c) { return engine::RefTo(c.transform()); }
  static engine::Ref<engine::Transform> T(engine::GameObject& g) { return engine::RefTo(g.transform()); }
  // The "stop" of each package received so far, then forgets them.
  static Ints Stops(RecordingCommand& r) {
    Ints out;
    // -99 stands in for a package without a stop. No table here uses it, so a missing key shows up
    // as a mismatch.
    for (const auto& p : r.received) out.push_back(Extensions::GetIfContains<int>(p, CommandPackageKeys::Stop, -99));
    // Forgetting what was read lets each step of a longer test compare just its own packages.
    r.received.clear();
    return out;
  }
  static engine::ValueMapPtr Package(std::initializer_list<std::pair<std::string_view, engine::Value>> entries) {
    auto map = std::make_shared<engine::ValueMap>();
    for (const auto& [k, v] : entries) map->Set(std::string(k), v);
    return map;
  }
};

// --- the receiver rule -----------------------------------------------------------------

TEST_F(CommandsTest, TheReceiverIsTheFirstCommandComponentAndObjectsWithoutOneAreSkipped) {
  // The receiver comes after a component that takes no commands and before a second receiver, so
  // neither "the first component" nor "the last receiver" would pass.
  engine::GameObject& door = Create("Door");
  door.AddComponent<TestTrackable>();
  auto& first = door.AddComponent<RecordingCommand>();
  auto& second = door.AddComponent<RecordingCommand>();
  engine::GameObject& plain = Create("Plain");

  EXPECT_EQ(CommandReceivers::Of(&door.transform()).get(), &first);
  EXPECT_TRUE(CommandReceivers::Send(&door.transform(), nullptr));
  EXPECT_EQ(first.received.size(), 1u);
  EXPECT_TRUE(second.received.empty());
  EXPECT_FALSE(CommandReceivers::Send(&plain.transform(), nullptr));
  EXPECT_FALSE(CommandReceivers::Send(nullptr, nullptr));

  // The object without a receiver and the null entry drop out, but the door listed twice is kept
  // twice: four targets give two receivers.
  std::vector<engine::Ref<engine::Transform>> targets{T(plain), T(door), nullptr, T(door)};
  std::vector<engine::Ref<Assets::Scripts::Core::ICommand>> out;
  CommandReceivers::Collect(targets, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].get(), &first);
}

// --- the command trigger -------------------------------------------------------------------

TEST_F(CommandsTest, ACommandTriggerSendsANullCommandToItsTargetWhenItFires) {
  MakeCharacters();
  RecordingCommand& lift = Receiver("Lift");
  engine::GameObject& g = Create("Trigger");
  // The zone lies far out at x 5000, and the entry is raised by hand below instead of walking the
  // character in.
  engine::GameObject& z = ZoneBox("Zone", {5000, 0, 0}, {100, 100, 10}, &g.transform());
  auto& zone = z.AddComponent<TriggerActivator>();
  auto trigger = std::make_shared<CommandTriggerController>();
  trigger->TargetCharacters = Weights::Druv;
  trigger->TargetCommand = T(lift);
  g.Attach(trigger);
  Frames(1);

  zone.TriggerEnter.Invoke(zone, Get("Druv"));
  ASSERT_EQ(lift.received.size(), 1u);
  EXPECT_EQ(lift.received[0], nullptr) << "the receiver's default action";
}

TEST_F(CommandsTest, ACommandTriggerWithoutAReceiverDoesNothing) {
  engine::GameObject& plain = Create("Plain");
  // A receiver below the target is not the target's: it hears nothing.
  RecordingCommand& below = Create("Below", &plain.transform()).AddComponent<RecordingCommand>();
  RecordingCommand& gone = Receiver("Gone");
  std::vector<CommandTriggerController*> triggers;
  // No target, one without a receiver, and one that is destroyed afterwards, so that the third
  // trigger is left with a reference to a freed object.
  for (engine::Ref<engine::Transform> target : {engine::Ref<engine::Transform>(), T(plain), T(gone)}) {
    auto& t = Create("Trigger").AddComponent<CommandTriggerController>();
    t.TargetCommand = target;
    triggers.push_back(&t);
  }
  engine::Destroy(&gone.gameObject());
  Frames(1);
  // Opened after the set-up and the destroy, so it holds just what the Execute calls log.
  engine::log::Capture log;

  for (CommandTriggerController* t : triggers) t->Execute();  // no target, no receiver, a freed one

  EXPECT_TRUE(below.received.empty());
  EXPECT_TRUE(log.Texts(engine::log::Level::Warning).empty());
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty());
}

// --- the hub ---------------------------------------------------------------------------------

class HubTest : public CommandsTest {
 protected:
  // Two switches, three targets (the middle one without a receiver).
  // Rows by mask: 0 -> 0,0,0  1 -> 1,1,1  2 -> 2,2,2  3 -> 3,4,5.
  void SetUp() override {
    CommandsTest::SetUp();
    a_ = &Receiver("A");
    plain_ = &Create("Plain");
    c_ = &Receiver("C");
    auto hub = std::make_shared<CommandHubController>();
    hub->Targets = {T(*a_), T(*plain_), T(*c_)};
    hub->NumberOfActivators = 2;
    // Switch 1 on and switch 2 off make the starting mask 1. Switch n is bit n - 1, so switch 2 is
    // worth 2 and both together give 3.
    hub->DefaultActivatorStates = {true, false};
    // Row 3 has a different value in each column, which shows that a target's column is its place
    // in Targets: the plain object still takes the middle one, so C gets 5 and not 4.
    hub->CommandValuesTable = {{{0, 0, 0}}, {{1, 1, 1}}, {{2, 2, 2}}, {{3, 4, 5}}};
    hub->DefaultCommandValues = {{9, 9, 9}};
    Create("Hub").Attach(hub);
    hub_ = hub.get();
    // Subscribed before the first frame, so the hub's starting state is announced to the list as
    // well. It is the leading 1 that the mask test expects.
    hub_->StateChanged().Subscribe([this](Assets::Scripts::Core::ITrackable&, int s) { states.push_back(s); });
    Frames(1);
  }
  CommandHubController& hub() { return *hub_; }

  RecordingCommand* a_ = nullptr;
  engine::GameObject* plain_ = nullptr;
  RecordingCommand* c_ = nullptr;
  CommandHubController* hub_ = nullptr;
  Ints states;
};

TEST_F(HubTest, StartsFromItsDefaultStatesAndSendsNothing) {
  EXPECT_EQ(hub().currentState, 1);
  EXPECT_EQ(hub().State(), 1);
  EXPECT_TRUE(a_->received.empty());
  EXPECT_TRUE(c_->received.empty());
}

TEST_F(HubTest, EachPackageUpdatesTheMaskAndResendsTheWholeRow) {
  struct Step {
    const char* what;
    engine::ValueMapPtr package;
    int mask;
    Ints stopsA, stopsC;  // what each receiver gets
  };
  // The steps build on each other, so their order matters. From mask 1, switch 2 on gives 3,
  // switch 1 off gives 2, and switch 1 without a state gives 3 again. Id 0 turns the hub itself
  // off: the default row is sent, yet the mask goes on changing, from 3 to 1, and picks the row
  // again once the hub is back on.
  const std::vector<Step> steps{
      {"switch 2 on", Package({{"id", 2}, {"state", true}}), 3, {3}, {5}},
      {"switch 1 off", Package({{"id", 1}, {"state", false}}), 2, {2}, {2}},
      {"no state sets the bit", Package({{"id", 1}}), 3, {3}, {5}},
      {"no id resends", Package({{"state", false}}), 3, {3}, {5}},
      {"an id past N changes nothing", Package({{"id", 3}, {"state", false}}), 3, {3}, {5}},
      {"a negative id changes nothing", Package({{"id", -4}, {"state", false}}), 3, {3}, {5}},
      {"id 0 off: the default row", Package({{"id", 0}, {"state", false}}), 3, {9}, {9}},
      {"while off, bits still move", Package({{"id", 2}, {"state", false}}), 1, {9}, {9}},
      {"id 0 on again", Package({{"id", 0}}), 1, {1}, {1}},
      {"a null command is ignored", nullptr, 1, {}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    hub().Execute(s.package);
    EXPECT_EQ(hub().currentState, s.mask);
    EXPECT_EQ(hub().State(), s.mask);
    EXPECT_EQ(Stops(*a_), s.stopsA);
    EXPECT_EQ(Stops(*c_), s.stopsC);
  }
  EXPECT_EQ(states, Ints({1, 3, 2, 3, 1})) << "State follows the mask, announcing changes only";
}

TEST_F(HubTest, EveryTargetGetsAPackageOfItsOwnMarkedAsTheHubs) {
  hub().ExecuteHub(2, true, true);
  ASSERT_EQ(a_->received.size(), 1u);
  ASSERT_EQ(c_->received.size(), 1u);
  EXPECT_NE(a_->received[0], c_->received[0]);
  const auto& p = a_->received[0];
  EXPECT_EQ(p->Keys(), std::vector<std::string>({"stop", "instant", "hub"}));
  EXPECT_TRUE(Extensions::GetIfContains<bool>(p, CommandPackageKeys::Instant, false));
  EXPECT_TRUE(Extensions::GetIfContains<bool>(p, CommandPackageKeys::Hub, false));
  hub().Execute(Package({{"id", 2}}));
  // Execute sends the key with the value false. The fallback is true, so a package lacking the key
  // would fail here.
  EXPECT_FALSE(Extensions::GetIfContains<bool>(a_->received[1], CommandPackageKeys::Instant, true));
}

TEST_F(HubTest, ACheckpointRestoresTheMaskAndTheSwitchWithoutSending) {
  auto& checkpoints = Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::CheckpointManager>();
  hub().Execute(Package({{"id", 2}}));
  checkpoints.SetCheckpoint();
  hub().Execute(Package({{"id", 1}, {"state", false}}));
  hub().Execute(Package({{"id", 0}, {"state", false}}));
  // Called to empty the record, so that whatever A holds after the restore was sent by the
  // restore.
  Stops(*a_);
  ASSERT_TRUE(checkpoints.LoadCheckpoint());
  EXPECT_EQ(hub().currentState, 3);
  EXPECT_EQ(hub().State(), 3);
  EXPECT_TRUE(hub().IsActive);
  EXPECT_TRUE(a_->received.empty()) << "the receivers restore themselves";
}

TEST_F(HubTest, AShortTableIsReportedNotOverrun) {
  hub().CommandValuesTable.resize(2);  // no rows for masks 2 and 3
  hub().CommandValuesTable[1].Columns = {7};  // and row 1 lacks the later columns
  engine::log::Capture log;
  // Mask 1 plus switch 2 is 3, past the two rows left, so nothing goes out to anyone.
  hub().Execute(Package({{"id", 2}}));
  EXPECT_TRUE(a_->received.empty());
  EXPECT_TRUE(log.Contains("no row 3 in a table of 2 rows"));
  // Back to mask 1, whose row now has one column. A is target 0 and gets the 7; C is target 2,
  // finds no column and is left out.
  hub().Execute(Package({{"id", 2}, {"state", false}}));
  EXPECT_EQ(Stops(*a_), Ints({7}));
  EXPECT_TRUE(c_->received.empty());
  EXPECT_TRUE(log.Contains("the row has no column for target 2"));
}

TEST_F(HubTest, AReceiverDestroyedSinceIsSkipped) {
  engine::Destroy(&a_->gameObject());
  Frames(1);
  hub().Execute(Package({{"id", 2}}));
  // The freed target keeps its place, so C still reads the third column of row 3 and does not move
  // up.
  EXPECT_EQ(Stops(*c_), Ints({5}));
}

// --- the collector ---------------------------------------------------------------------------

TEST_F(CommandsTest, TheCollectorGathersReceiversAndExecutingItChangesNothing) {
  RecordingCommand& a = Receiver("A");
  engine::GameObject& plain = Create("Plain");
  auto mux = std::make_shared<CommandMuxController>();
  // The receivers are gathered when the component is attached, so `commands` can be read without
  // running a frame.
  mux->Targets = {T(plain), T(a)};
  Create("Mux").Attach(mux);
  ASSERT_EQ(mux->commands.size(), 1u);
  EXPECT_EQ(mux->commands[0].get(), &a);
  mux->Execute(Package({{"stop", 1}}));
  mux->Execute(nullptr);
  EXPECT_TRUE(a.received.empty());
}

// --- the automatic sender ----------------------------------------------------------------------

class AutoTest : public CommandsTest {
 protected:
  // The fields are set before Attach, which gathers the receivers and sets the first wait; the
  // tests read `commands` and `timeUntilNextExec` straight after. Target is kept apart from
  // Targets because it comes first in the sending order.
  AutoCommandController& MakeAuto(float interval, float variation, std::vector<engine::Ref<engine::Transform>> targets,
                                   engine::Ref<engine::Transform> target = {}) {
    auto a = std::make_shared<AutoCommandController>();
    a->ExecutionInterval = interval;
    a->PercentageVariation = variation;
    a->Targets = std::move(targets);
    a->Target = std::move(target);
    Create("Auto").Attach(a);
    return *a;
  }
  // Game seconds (from the clock) at which `r` received a command while
  // `frames` frames of `dt` ran.
  std::vector<double> Firings(RecordingCommand& r, int frames, double dt = kFrame) {
    std::vector<double> out;
    std::size_t seen = r.received.size();
    for (int i = 0; i < frames; ++i) {
      Frames(1, dt);
      // A frame gives at most one entry, even if two commands arrive in it. The times count from
      // `start_`, which the test has to set before calling this.
      if (r.received.size() != seen) out.push_back(engine::Time::time() - start_);
      seen = r.received.size();
    }
    return out;
  }
  double start_ = 0;
};

TEST_F(AutoTest, FiresEveryIntervalGiveOrTakeTheVariation) {
  engine::Random::Seed(7);
  RecordingCommand& r = Receiver("Jet");
  AutoCommandController& a = MakeAuto(2, 0.5f, {T(r)});
  EXPECT_GE(a.timeUntilNextExec, 1.5f);
  EXPECT_LE(a.timeUntilNextExec, 2.5f);
  start_ = engine::Time::time();
  std::vector<double> at = Firings(r, 60 * 30);
  // In 30 s, gaps of 2.5 s allow 12 firings and gaps of 1.5 s allow 20. The bounds leave one to
  // spare on either side.
  ASSERT_GE(at.size(), 11u);
  ASSERT_LE(at.size(), 21u);
  double previous = 0;
  for (double t : at) {
    EXPECT_GE(t - previous, 1.5 - 1e-3);
    EXPECT_LE(t - previous, 2.5 + 2 * kFrame);
    previous = t;
  }
  // The timer was given no parameters, so it sends null commands.
  for (const auto& p : r.received) EXPECT_EQ(p, nullptr);
}

TEST_F(AutoTest, TheOvershootOfALongFrameShortensTheNextInterval) {
  RecordingCommand& r = Receiver("Jet");
  AutoCommandController& a = MakeAuto(1, 0, {T(r)});
  ASSERT_FLOAT_EQ(a.timeUntilNextExec, 1);
  Frames(4, 0.3);  // 0.2 s past due
  EXPECT_EQ(r.received.size(), 1u);
  EXPECT_NEAR(a.timeUntilNextExec, 0.8, 1e-4);
  // From 0.8 s these two frames leave 0.2 s, so nothing fires yet; the third brings 0.9 s and
  // does. A timer that forgot the overshoot would still have 0.1 s to go.
  Frames(2, 0.3);
  EXPECT_EQ(r.received.size(), 1u);
  Frames(1, 0.3);
  EXPECT_EQ(r.received.size(), 2u) << "0.9 s after the first: the interval less the overshoot";
}

TEST_F(AutoTest, APausedGameHoldsTheTimer) {
  RecordingCommand& r = Receiver("Jet");
  AutoCommandController& a = MakeAuto(1, 0, {T(r)});
  engine::Time::SetTimeScale(0);
  Frames(200);
  EXPECT_TRUE(r.received.empty());
  EXPECT_FLOAT_EQ(a.timeUntilNextExec, 1);
  // The time scale belongs to the clock and not to this test, so it is set back before the test
  // ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(AutoTest, SendsToTargetThenTargetsInOrderSkippingTheMissing) {
  RecordingCommand& first = Receiver("First");
  RecordingCommand& second = Receiver("Second");
  RecordingCommand& third = Receiver("Third");
  engine::GameObject& plain = Create("Plain");
  AutoCommandController& a = MakeAuto(1, 0, {T(second), T(plain), T(third)}, T(first));
  ASSERT_EQ(a.commands.size(), 3u);
  EXPECT_EQ(a.commands[0].get(), &first);
  EXPECT_EQ(a.commands[2].get(), &third);
  // Destroyed after the receivers were gathered, so its entry is still in the list. Sending has to
  // pass over it and go on to the third.
  engine::Destroy(&second.gameObject());
  Frames(1);
  a.ExecuteCommands();
  EXPECT_EQ(first.received.size(), 1u);
  EXPECT_EQ(third.received.size(), 1u);
}

// --- package keys --------------------------------------------------------------------------------

TEST_F(CommandsTest, AnIgnoreCheckpointGivenAsTextReadsThroughABooleanConversion) {
  EXPECT_TRUE(Extensions::GetIfContains<bool>(Package({{"@ignoreCheckpoint", "true"}}),
                                              CommandPackageKeys::IgnoreCheckpoint, false));
  // An empty package yields the fallback given by the caller, here for a boolean and below for a
  // text.
  EXPECT_FALSE(Extensions::GetIfContains<bool>(Package({}), CommandPackageKeys::IgnoreCheckpoint, false));
  EXPECT_EQ(Extensions::GetIfContains(Package({}), CommandPackageKeys::Action, "WTF Bro?"), "WTF Bro?");
}

}  // namespace
}  // namespace mechanisms_test
