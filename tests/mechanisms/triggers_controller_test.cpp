// The trigger base: the condition (zones, constraints, All/Any, the FatQub
// rule), firing on a rising edge, switching off, the stay-on rule, the
// selection reset, and bad level data (no zones, a constraint without a
// trackable, a trigger destroyed before what it listens to). Zone reports
// are raised by hand here; triggers_physics_test.cpp drives them through
// the physics layer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "mechanism_scene.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"

namespace mechanisms_test {
namespace {

using Strings = std::vector<std::string>;

// Records what the base asks of a subclass.
class RecordingTrigger : public TriggerControllerBase {
 public:
  // The call is noted before the hook runs, so in the record Execute comes ahead of whatever the
  // hook itself sets off.
  void Execute() override {
    Note("Execute");
    if (onExecute) onExecute();
  }
  void OnInvalidate() override { Note("OnInvalidate"); }
  // Hands over the calls since the last look and empties the record, so each expectation covers
  // one step of a test. The explicit clear is needed because a moved-from vector has no guaranteed
  // content.
  Strings Take() {
    Strings out = std::move(calls);
    calls.clear();
    return out;
  }
  Strings calls;
  // Runs inside Execute, while the firing is still under way; empty unless a test sets it.
  std::function<void()> onExecute;
  // A record that outlives the trigger, for tests that destroy it.
  Strings* alsoTo = nullptr;

 private:
  void Note(const char* what) {
    calls.push_back(what);
    if (alsoTo) alsoTo->push_back(what);
  }
};

class TriggerTest : public MechanismSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    MakeCharacters();
  }

  // A trigger object with `zones` zone children; its component is added
  // (and set up by `configure`) before the first frame starts it.
  RecordingTrigger& MakeTrigger(int zones, const std::function<void(RecordingTrigger&)>& configure = {}) {
    engine::GameObject& g = Create("Trigger");
    for (int i = 0; i < zones; ++i) {
      // Zones are 100 wide and 500 apart (5000, 5500, ...), so they never overlap.
      engine::GameObject& z = ZoneBox("Zone" + std::to_string(i), {5000.0f + 500 * i, 0, 0}, {100, 100, 10},
                                      &g.transform());
      zones_.push_back(engine::RefTo(z.AddComponent<TriggerActivator>()));
    }
    auto trigger = std::make_shared<RecordingTrigger>();
    if (configure) configure(*trigger);
    // The local shared pointer ends with this method, so the reference returned below is good only
    // as long as the game object keeps the component. A test that destroys the object must not use
    // it afterwards.
    g.Attach(trigger);
    Frames(1);  // OnStarted
    return *trigger;
  }
  // Tests create the trackable before the trigger, so this first SetState has no trigger listening
  // to it.
  TestTrackable& MakeTrackable(const std::string& name, int state) {
    auto& t = Create(name).AddComponent<TestTrackable>();
    t.SetState(state);
    return t;
  }
  // The target is the transform, not the trackable: the trigger has to find the trackable on that
  // object itself, which is why a level can name an object that has none.
  static Assets::Scripts::Core::LevelConstraint Constraint(TestTrackable& t, int state) {
    Assets::Scripts::Core::LevelConstraint c;
    c.Target = engine::RefTo(t.transform());
    c.State = state;
    return c;
  }
  TriggerActivator& zone(int i) { return *zones_.at(static_cast<std::size_t>(i)); }
  // Raises the zone's event directly, without moving the character or running a frame, so the
  // trigger's answer can be checked on the next line.
  void Enter(int i, const std::string& who) { zone(i).TriggerEnter.Invoke(zone(i), Get(who)); }
  void Stay(int i, const std::string& who) { zone(i).TriggerStay.Invoke(zone(i), Get(who)); }
  void Exit(int i, const std::string& who) { zone(i).TriggerExit.Invoke(zone(i), Get(who)); }

  // Grows with each MakeTrigger and is not reset in between, so zone(i) means the i-th zone of the
  // trigger only while a test makes a single one.
  std::vector<engine::Ref<TriggerActivator>> zones_;
};

// Compared with the whole record: equal to kFired means exactly one Execute and no OnInvalidate
// beside it.
const Strings kFired{"Execute"};
const Strings kInvalidated{"OnInvalidate"};
const Strings kNothing{};

// --- the condition --------------------------------------------------------------------

struct ConditionCase {
  // Also becomes the suffix of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  Weights target;
  TriggerControllerBase::TriggerType type;
  std::vector<const char*> inside;  // characters entering zone 0
  bool holds;
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class Condition : public TriggerTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Condition, HoldsWhenTheTargetCharactersAreInside) {
  const ConditionCase& k = GetParam();
  RecordingTrigger& t = MakeTrigger(1, [&](RecordingTrigger& tr) {
    tr.TargetCharacters = k.target;
    tr.ActivationType = k.type;
  });
  // In AllWithMore, Tuxa completes the condition and the trigger fires and switches off before Qub
  // enters. CheckConstraints still answers true, because it judges the condition and not IsActive.
  for (const char* who : k.inside) Enter(0, who);
  EXPECT_EQ(t.CheckConstraints(), k.holds);
}

using TT = TriggerControllerBase::TriggerType;
// All asks that no target be missing: Tuxa alone against Tuxa and Druv fails, extra characters do
// no harm, and an empty target holds with nobody inside. Any asks for at least one target, so an
// empty target can never be met. TuxaDruv brings both members' bits in a single arrival.
INSTANTIATE_TEST_SUITE_P(
    Cases, Condition,
    ::testing::Values(ConditionCase{"AllNeedsEveryone", Weights::Tuxa | Weights::Druv, TT::All, {"Tuxa"}, false},
                      ConditionCase{"AllWithEveryone", Weights::Tuxa | Weights::Druv, TT::All, {"Tuxa", "Druv"}, true},
                      ConditionCase{"AllWithMore", Weights::Tuxa, TT::All, {"Tuxa", "Qub"}, true},
                      ConditionCase{"AnyWithOne", Weights::Tuxa | Weights::Druv, TT::Any, {"Druv"}, true},
                      ConditionCase{"AnyWithOthersOnly", Weights::Tuxa | Weights::Druv, TT::Any, {"Qub"}, false},
                      ConditionCase{"AllOfNoneHoldsAtOnce", Weights(0), TT::All, {}, true},
                      ConditionCase{"AnyOfNoneNeverHolds", Weights(0), TT::Any, {"Tuxa", "Druv", "Qub"}, false},
                      ConditionCase{"AGroupedFormCountsForItsMembers", Weights::Tuxa | Weights::Druv, TT::All,
                                    {"TuxaDruv"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, FatQubCountsAsQubPlusTheCharacterItHolds) {
  RecordingTrigger& t = MakeTrigger(1, [](RecordingTrigger& tr) { tr.TargetCharacters = Weights::Tuxa; });
  Get("Qub").SetIsActive(false);
  Get("Tuxa").SetIsActive(false);
  auto& fat = dynamic_cast<FatQub&>(Get("FatQub"));
  fat.SetIsActive(true);
  fat.SetSwallowedChar(&Get("Tuxa"));

  engine::log::Capture log;
  Enter(0, "FatQub");
  EXPECT_EQ(t.Take(), kFired) << "FatQub holding Tuxa is Tuxa for the trigger";
  // The two messages show the weight before and after FatQub is replaced by Qub and the character
  // it holds.
  EXPECT_TRUE(log.Contains("Weight was: FatQub"));
  EXPECT_TRUE(log.Contains("Weight is: Tuxa, Qub"));

  // Holding nobody, FatQub is Qub alone (and nothing breaks).
  fat.SetSwallowedChar(nullptr);
  // No zone report came in between, so the answer changed only because FatQub's content is looked
  // up at each check, not fixed when it entered.
  EXPECT_FALSE(t.CheckConstraints());
  t.TargetCharacters = Weights::Qub;
  EXPECT_TRUE(t.CheckConstraints());
}

// --- firing ------------------------------------------------------------------------------

TEST_F(TriggerTest, FiresOnceTheCharactersAreInAndTheConstraintsHoldThenSwitchesOff) {
  TestTrackable& door = MakeTrackable("Door", 0);
  RecordingTrigger& t = MakeTrigger(2, [&](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa | Weights::Druv;
    tr.Constraints = {Constraint(door, 1)};
  });
  // The targets stand in different zones: the condition takes the zones together, while ZoneWeight
  // below keeps them apart.
  Enter(0, "Tuxa");
  Enter(1, "Druv");
  EXPECT_EQ(t.Take(), kNothing) << "the door is not open yet";
  EXPECT_EQ(t.ZoneWeight(zone(0)), Weights::Tuxa);
  EXPECT_EQ(t.ZoneWeight(zone(1)), Weights::Druv);

  // No zone report follows; the change of the constraint's state is itself enough to evaluate the
  // trigger and complete the condition.
  door.SetState(1);
  EXPECT_EQ(t.Take(), kFired);
  EXPECT_FALSE(t.IsActive) << "switched off once fired";

  // Off: every later evaluation that follows a holding one reports the
  // fall, and it never fires again.
  Enter(0, "Qub");
  EXPECT_EQ(t.Take(), kInvalidated) << "the condition still holds, but the trigger is off";
  Exit(0, "Tuxa");
  EXPECT_EQ(t.Take(), kInvalidated) << "the previous evaluation found it holding";
  Exit(0, "Qub");
  EXPECT_EQ(t.Take(), kNothing) << "the previous evaluation found it off already";
  // The condition rises again, but a switched-off trigger does not execute. The evaluation is
  // still remembered as holding, and that is why Qub's arrival, the next one, reports a fall.
  Enter(0, "Tuxa");
  EXPECT_EQ(t.Take(), kNothing);
  Enter(0, "Qub");
  EXPECT_EQ(t.Take(), kInvalidated);
}

TEST_F(TriggerTest, StayingOnItFiresAgainOnlyAfterTheConditionFellAndRose) {
  TestTrackable& lever = MakeTrackable("Lever", 1);
  RecordingTrigger& t = MakeTrigger(1, [&](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa;
    tr.DeactivateOnTrigger = false;
    tr.Constraints = {Constraint(lever, 1)};
  });
  Enter(0, "Tuxa");
  EXPECT_EQ(t.Take(), kFired);
  // This does evaluate, but the condition held before and holds now, so there is no edge and
  // nothing is called.
  Enter(0, "Druv");
  lever.SetState(1);  // the same state: no change, no evaluation
  Stay(0, "Tuxa");
  EXPECT_EQ(t.Take(), kNothing) << "still holding: no second firing";
  EXPECT_TRUE(t.IsActive);

  // Tuxa stays inside throughout; the constraint alone makes the fall (1 to 0) and the new rise (0
  // to 1). Further down the zone alone makes the same pair of edges.
  lever.SetState(0);
  EXPECT_EQ(t.Take(), kInvalidated);
  lever.SetState(1);
  EXPECT_EQ(t.Take(), kFired) << "fell and rose";

  Exit(0, "Tuxa");
  EXPECT_EQ(t.Take(), kInvalidated);
  Enter(0, "Tuxa");
  EXPECT_EQ(t.Take(), kFired);
}

TEST_F(TriggerTest, ASelectionChangeClearsTheZonesAndTheStayReportsRebuildThem) {
  RecordingTrigger& t = MakeTrigger(1, [](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa;
    tr.DeactivateOnTrigger = false;
  });
  // A selection empties the zones, so the first one must be over before Tuxa enters, or it would
  // wipe out her arrival.
  Frames(10);  // past the first selection
  Enter(0, "Tuxa");
  EXPECT_EQ(t.Take(), kFired);

  // Takes effect within the call: the zone is empty and the fall reported with no frame run in
  // between.
  Controller().SelectCharacter(Weights::Druv);
  EXPECT_EQ(t.ZoneWeight(zone(0)), Weights(0));
  EXPECT_EQ(t.Take(), kInvalidated);
  // Puts Tuxa back into the emptied zone and evaluates, which makes a rising edge; the second stay
  // finds the condition already holding.
  Stay(0, "Tuxa");
  EXPECT_EQ(t.Take(), kFired) << "the next stay report evaluates";
  Stay(0, "Tuxa");
  EXPECT_EQ(t.Take(), kNothing);

  // A departure ends the evaluating stays.
  Exit(0, "Qub");
  // Only the effect of the departure on later stays matters here, so whatever it recorded is
  // dropped.
  t.Take();
  Exit(0, "Tuxa");
  EXPECT_EQ(t.Take(), kInvalidated);
  Stay(0, "Tuxa");
  EXPECT_EQ(t.Take(), kNothing) << "stays count but no longer evaluate";
  // The zone counts Tuxa again although the trigger did not fire: after a departure, counting and
  // evaluating part ways.
  EXPECT_EQ(t.ZoneWeight(zone(0)), Weights::Tuxa);
}

TEST_F(TriggerTest, FiringSelectsTheCharacterToSelect) {
  RecordingTrigger& t = MakeTrigger(1, [](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa;
    tr.CharacterToSelect = Weights::Qub;
  });
  Frames(10);
  // Makes sure Qub is not the selected one beforehand, so the last check can only pass through the
  // firing.
  ASSERT_EQ(Controller().SelectedCharacter(), &Get("Tuxa"));
  Enter(0, "Tuxa");
  // The record holds Execute alone: the selection change that comes with the firing adds no
  // OnInvalidate.
  EXPECT_EQ(t.Take(), kFired);
  EXPECT_EQ(Controller().SelectedCharacter(), &Get("Qub"));
}

TEST_F(TriggerTest, WhatTheFiringCausesDoesNotFireItASecondTime) {
  // A stay-on trigger whose action moves its own constraint's mechanism
  // at once (back and forth) and changes the selection.
  TestTrackable& gate = MakeTrackable("Gate", 0);
  RecordingTrigger* trigger = nullptr;
  trigger = &MakeTrigger(1, [&](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa;
    tr.DeactivateOnTrigger = false;
    tr.CharacterToSelect = Weights::Druv;
    tr.Constraints = {Constraint(gate, 0)};
  });
  Frames(10);
  // State 1 breaks the constraint (it wants 0) and state 0 mends it, a full fall and rise inside
  // Execute. If that counted as a new edge, the hook would run again from within itself, without
  // end.
  trigger->onExecute = [&] {
    gate.SetState(1);
    gate.SetState(0);
  };
  Enter(0, "Tuxa");
  EXPECT_EQ(trigger->Take(), kFired);
  EXPECT_EQ(Controller().SelectedCharacter(), &Get("Druv"));
}

// --- bad level data -------------------------------------------------------------------------

TEST_F(TriggerTest, ATriggerWithoutZonesIsEvaluatedOnEachConstraintChange) {
  TestTrackable& a = MakeTrackable("A", 0);
  RecordingTrigger& t = MakeTrigger(0, [&](RecordingTrigger& tr) {
    // With no target characters the character part holds by itself, so the constraint alone
    // decides.
    tr.TargetCharacters = Weights(0);
    tr.DeactivateOnTrigger = false;
    tr.Constraints = {Constraint(a, 1)};
  });
  EXPECT_TRUE(t.currentWeights.empty());
  a.SetState(1);
  EXPECT_EQ(t.Take(), kFired);
  // The state must equal the wanted one: 2 is past 1 and still makes the condition fall.
  a.SetState(2);
  EXPECT_EQ(t.Take(), kInvalidated);
  a.SetState(1);
  EXPECT_EQ(t.Take(), kFired);

  // Waiting for characters that no zone can report: never.
  t.TargetCharacters = Weights::Tuxa;
  // Changing the target evaluated nothing, so the trigger still remembers holding and 0 gives the
  // one OnInvalidate. At 1 the constraint holds again, but Tuxa is missing and there is no rise.
  a.SetState(0);
  a.SetState(1);
  EXPECT_EQ(t.Take(), kInvalidated);
}

TEST_F(TriggerTest, AConstraintWithoutATrackableNeverHoldsAndIsReported) {
  engine::GameObject& plain = Create("Plain");
  // Opened before the trigger is made, so that a message logged while it starts is caught as well.
  engine::log::Capture log;
  RecordingTrigger& t = MakeTrigger(1, [&](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa;
    Assets::Scripts::Core::LevelConstraint c;
    c.Target = engine::RefTo(plain.transform());
    Assets::Scripts::Core::LevelConstraint missing;  // no target at all
    // One target without a trackable and one constraint without a target: neither may crash the
    // evaluation nor count as met.
    tr.Constraints = {c, missing};
  });
  Enter(0, "Tuxa");
  EXPECT_EQ(t.Take(), kNothing);
  EXPECT_TRUE(log.Contains("'Plain' has no trackable component"));
}

TEST_F(TriggerTest, OnlyDirectChildrenAreItsZones) {
  engine::GameObject& g = Create("Trigger");
  engine::GameObject& group = Create("Group", &g.transform());
  engine::GameObject& deep = ZoneBox("Deep", {5000, 0, 0}, {100, 100, 10}, &group.transform());
  auto& deepZone = deep.AddComponent<TriggerActivator>();
  engine::GameObject& direct = ZoneBox("Direct", {6000, 0, 0}, {100, 100, 10}, &g.transform());
  direct.AddComponent<TriggerActivator>();
  // The target is set after the component is added, which is early enough because the trigger
  // starts only in the frame below.
  auto& t = g.AddComponent<RecordingTrigger>();
  t.TargetCharacters = Weights::Tuxa;
  Frames(1);
  // An assertion, since the next line reads element 0.
  ASSERT_EQ(t.currentWeights.size(), 1u);
  EXPECT_EQ(t.currentWeights[0].zone.get(), direct.GetComponent<TriggerActivator>());
  // The nested zone reports the very character the trigger waits for, so silence shows that the
  // trigger does not listen to it.
  deepZone.TriggerEnter.Invoke(deepZone, Get("Tuxa"));
  EXPECT_EQ(t.Take(), kNothing);
}

TEST_F(TriggerTest, ADestroyedTriggerHearsNothingMore) {
  TestTrackable& a = MakeTrackable("A", 0);
  Strings heard;
  RecordingTrigger& t = MakeTrigger(1, [&](RecordingTrigger& tr) {
    tr.TargetCharacters = Weights::Tuxa;
    tr.Constraints = {Constraint(a, 1)};
    // The record lives in the test and not in the trigger, whose reference must not be used once
    // the frame after Destroy has run.
    tr.alsoTo = &heard;
  });
  Enter(0, "Tuxa");
  ASSERT_EQ(heard, kNothing) << "the constraint does not hold yet";
  engine::Destroy(&t.gameObject());
  Frames(1);
  ASSERT_TRUE(zones_[0].expired()) << "its zones went with it";
  // Starts only now, so messages from the trigger's life and destruction do not count against the
  // checks below.
  engine::log::Capture log;

  a.SetState(1);  // would complete its condition: no handler left behind
  Frames(10);
  Controller().SelectCharacter(Weights::Qub);

  EXPECT_EQ(heard, kNothing);
  EXPECT_FALSE(log.Contains("Trigger")) << "nothing is said of it either";
  EXPECT_EQ(log.Texts(engine::log::Level::Error), Strings());
}

TEST_F(TriggerTest, CharacterPositionsAreTheChildrenNamedAfterTheCharacters) {
  engine::GameObject& spots = Create("Spots");
  spots.transform().SetPosition({100, 50, 0});
  // The result is the child's world position: 100 + 10 = 110 across for Druv, 50 + 20 = 70 up for
  // FatQub.
  Create("Druv", &spots.transform()).transform().SetLocalPosition({10, 0, 0});
  Create("FatQub", &spots.transform()).transform().SetLocalPosition({0, 20, 0});
  EXPECT_EQ(TriggerControllerBase::GetCharacterPosition(&spots.transform(), Weights::Druv), Vector3(110, 50, 0));
  EXPECT_EQ(TriggerControllerBase::GetCharacterPosition(&spots.transform(), Weights::FatQub), Vector3(100, 70, 0));
  // A missing child and a null parent both give the zero vector, which a caller cannot tell from a
  // child standing at the origin.
  EXPECT_EQ(TriggerControllerBase::GetCharacterPosition(&spots.transform(), Weights::Tuxa), Vector3(0, 0, 0));
  EXPECT_EQ(TriggerControllerBase::GetCharacterPosition(nullptr, Weights::Tuxa), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace mechanisms_test
