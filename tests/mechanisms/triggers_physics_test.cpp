// Triggers fed by real zones: characters moved in and out of the zones, the
// physics layer reporting them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanism_scene.hpp"
#include "mechanisms/triggers/command_trigger_controller.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

namespace mechanisms_test {
namespace {

class CountingTrigger : public CommandTriggerController {
 public:
  // Counts, then lets the base send the command; without the base call lift_ would receive
  // nothing.
  void Execute() override {
    ++fired;
    CommandTriggerController::Execute();
  }
  // Replaces the base's handling instead of adding to it; these tests need only the count.
  void OnInvalidate() override { ++invalidated; }
  int fired = 0;
  int invalidated = 0;
};

class TriggerPhysicsTest : public MechanismSceneTest {
 protected:
  void SetUp() override {
    MechanismSceneTest::SetUp();
    MakeCharacters();
    lift_ = &Create("Lift").AddComponent<RecordingCommand>();
  }
  // A trigger at x = 2000 with two zones, left (1900) and right (2100).
  CountingTrigger& MakeTrigger(Weights target, bool stayOn) {
    engine::GameObject& g = Create("Trigger");
    ZoneBox("Left", {1900, 0, 0}, {100, 200, 100}, &g.transform()).AddComponent<TriggerActivator>();
    ZoneBox("Right", {2100, 0, 0}, {100, 200, 100}, &g.transform()).AddComponent<TriggerActivator>();
    auto t = std::make_shared<CountingTrigger>();
    // Target, stay-on rule and command are set before Attach, so they are in place when the
    // trigger starts.
    t->TargetCharacters = target;
    t->DeactivateOnTrigger = !stayOn;
    t->TargetCommand = engine::RefTo(lift_->transform());
    g.Attach(t);
    Frames(10);  // started, and past the first selection
    return *t;
  }
  RecordingCommand* lift_ = nullptr;
};

TEST_F(TriggerPhysicsTest, FiresWhenEveryoneStandsInItsZonesAndThenSwitchesOff) {
  CountingTrigger& t = MakeTrigger(Weights::Tuxa | Weights::Druv, false);
  MoveTo(Get("Tuxa"), 1900);
  Frames(5);
  EXPECT_EQ(t.fired, 0);
  MoveTo(Get("Druv"), 2100);
  Frames(5);
  EXPECT_EQ(t.fired, 1);
  ASSERT_EQ(lift_->received.size(), 1u);
  // The command is delivered with a null argument.
  EXPECT_EQ(lift_->received[0], nullptr);
  EXPECT_FALSE(t.IsActive);

  // Leaving and returning makes a full fall and rise of the condition, so only the switched-off
  // state holds back a second firing.
  MoveTo(Get("Druv"), 300);
  Frames(5);
  MoveTo(Get("Druv"), 2100);
  Frames(5);
  EXPECT_EQ(t.fired, 1) << "switched off";
}

TEST_F(TriggerPhysicsTest, StayingOnItFiresOnEachNewArrivalOfTheTargets) {
  CountingTrigger& t = MakeTrigger(Weights::Qub, true);
  for (int visit = 1; visit <= 3; ++visit) {
    // 2100 lies in the right zone and 600 outside both, so each round is one rise and one fall.
    // After three rounds there are three commands: the falls send none.
    MoveTo(Get("Qub"), 2100);
    Frames(5);
    EXPECT_EQ(t.fired, visit);
    MoveTo(Get("Qub"), 600);
    Frames(5);
    EXPECT_EQ(t.invalidated, visit);
  }
  EXPECT_EQ(lift_->received.size(), 3u);
}

TEST_F(TriggerPhysicsTest, ASelectionChangeWhileTheyStayInsideRefiresAStayOnTrigger) {
  CountingTrigger& t = MakeTrigger(Weights::Tuxa, true);
  MoveTo(Get("Tuxa"), 1900);
  Frames(5);
  ASSERT_EQ(t.fired, 1);
  Controller().SelectCharacter(Weights::Druv);
  // Checked before a frame runs: the fall is reported within the selection call, the new firing
  // only with the stays that follow.
  EXPECT_EQ(t.invalidated, 1);
  Frames(3);
  EXPECT_EQ(t.fired, 2) << "the next stay reports rebuild the zones and evaluate";
  // Tuxa's stays go on for thirty more frames, but with the condition holding they bring no new
  // edge.
  Frames(30);
  EXPECT_EQ(t.fired, 2);
}

TEST_F(TriggerPhysicsTest, TheSameCharacterInBothZonesIsCountedInEach) {
  CountingTrigger& t = MakeTrigger(Weights::Tuxa, true);
  engine::GameObject& left = *engine::Runtime::Instance().activeScene().Find("Trigger/Left");
  engine::GameObject& right = *engine::Runtime::Instance().activeScene().Find("Trigger/Right");
  // Straddling the gap (zones end at 1950 and start at 2050): make her wide.
  Get("Tuxa").Collider()->SetSize({160, 60, 20});
  // At 2000 her 160 units reach from 1920 to 2080, which is 30 into each zone. Both arrivals are
  // counted, but the condition rises only once.
  MoveTo(Get("Tuxa"), 2000);
  Frames(5);
  EXPECT_EQ(t.ZoneWeight(*left.GetComponent<TriggerActivator>()), Weights::Tuxa);
  EXPECT_EQ(t.ZoneWeight(*right.GetComponent<TriggerActivator>()), Weights::Tuxa);
  EXPECT_EQ(t.fired, 1);
  // Now she reaches from 2000 to 2160, clear of the left zone, which ends at 1950, and still in
  // the right one.
  MoveTo(Get("Tuxa"), 2080);
  Frames(5);
  EXPECT_EQ(t.ZoneWeight(*left.GetComponent<TriggerActivator>()), Weights(0));
  EXPECT_EQ(t.ZoneWeight(*right.GetComponent<TriggerActivator>()), Weights::Tuxa);
  EXPECT_EQ(t.invalidated, 0) << "still inside the other zone";
  EXPECT_EQ(t.fired, 1);
}

}  // namespace
}  // namespace mechanisms_test
