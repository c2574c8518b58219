// The cargo lift: its layout, its stops in name order, the cycle, the
// knock and the answer at 85 %, interruptions, one stop or none, bad
// initial stops, checkpoints and a feedback lever.

#include <gtest/gtest.h>

#include "elevators_scene.hpp"
#include "mechanisms/switches/airport_switch_controller.hpp"

namespace mechanisms_test {
namespace {

// Runs a cargo lift between named stops and checks its layout, travel, sounds, answers and
// restores. A command picks the next stop in name order and wraps after the last; the state reads
// kMoving (-1) on the way and the stop's index on arrival. A trip takes 120 frames, but the knock
// and the answer come at 85 % of it, frame 102, so a command can be answered while the lift still
// moves. ThreeStops() clears the sound record after creation, so sound counts begin with the first
// command.
class CargoTest : public ElevatorsSceneTest {
 protected:
  static constexpr int kKnockFrames = 102;  // 0.85 of 2 s
  static constexpr int kArrival = 120;

  // Stops named out of order: by name they are A (y 0), B (y 150), C (y 300).
  CargoElevatorController& ThreeStops(int initial = 0) {
    CargoElevatorController& c = Cargo({{"C", 300}, {"A", 0}, {"B", 150}}, initial);
    log_.Watch(c);
    engine::AudioPlayer::Get().ClearRecord();
    return c;
  }
  static engine::ValueMapPtr Cycle(const Feedback& f, const char* action = nullptr) {
    return action ? WithFeedback(f, {{"Action", engine::Value(action)}}) : WithFeedback(f);
  }
  StateLog log_;
};

TEST_F(CargoTest, ItLaysItselfOutAtCreation) {
  CargoElevatorController& c = ThreeStops();
  // The centre piece is 100 wide; the ends reach 53 past it on each side.
  const float w = (50 + 53) * 2;
  EXPECT_EQ(c.platformTop->localPosition(), Vector3(0, -8, 0));
  EXPECT_EQ(c.platformLeft->localPosition(), Vector3(-50, 0, 0));
  EXPECT_EQ(c.platformRight->localPosition(), Vector3(50, 0, 0));
  auto* box = c.platformTop->gameObject().GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->center(), Vector3(0, 5, 0));
  // w is (50 + 53) * 2 = 206, so the collider covers the centre piece and both ends; the ground
  // holes below are 206 / 1.5, about 137.3 wide.
  EXPECT_EQ(box->size(), Vector3(w, 10, 600));
  EXPECT_EQ(c.groundHole->dimensions(), engine::Vector2(w / 1.5f, 19));
  EXPECT_EQ(c.groundHole->transform().localPosition(), Vector3(0, 4, 15));
  EXPECT_EQ(c.groundHoleFront->dimensions(), engine::Vector2(w / 1.5f, 7));
  EXPECT_EQ(c.groundHoleFront->transform().localPosition(), Vector3(0, -5, 1));
  EXPECT_EQ(c.grille->transform().localPosition(), Vector3(0, 12, 5)) << "at the top grille's height";
  // Created as C, A, B but held as A, B, C, so index 0 is the lowest stop here because of its
  // name, not its height.
  ASSERT_EQ(c.stops.size(), 3u);
  EXPECT_EQ(c.stops[0]->gameObject().name(), "A");
  EXPECT_EQ(c.stops[2]->gameObject().name(), "C");
  EXPECT_EQ(c.State(), 0);
}

TEST_F(CargoTest, EveryPackageGoesToTheNextStopWhateverItsAction) {
  CargoElevatorController& c = ThreeStops();
  struct Step {
    const char* action;
    int stop;
    float y, grille;
  };
  // The grille (y scale 2) is as tall as half the stop's height.
  for (const Step& s : {Step{"Cycle", 1, 150, 75}, Step{"Lift", 2, 300, 150}, Step{nullptr, 0, 0, 0}}) {
    SCOPED_TRACE(s.stop);
    Feedback f;
    c.Execute(Cycle(f, s.action));
    Frames(1);
    EXPECT_EQ(c.State(), CargoElevatorController::kMoving);
    // One frame has run already, so this reaches frame 101, just before the knock at 102; the next
    // two frames pass it.
    Frames(kKnockFrames - 2);
    EXPECT_EQ(f.answers, 0);
    Frames(2);
    EXPECT_EQ(f.answers, 1) << "answered at the knock, before the platform has settled";
    EXPECT_EQ(c.State(), CargoElevatorController::kMoving);
    // Brings the count to 103 + 18 = 121 frames, one past the arrival.
    Frames(kArrival - kKnockFrames);
    EXPECT_EQ(c.State(), s.stop);
    EXPECT_FLOAT_EQ(PlatformY(c), s.y);
    EXPECT_FLOAT_EQ(c.grille->dimensions().y, s.grille);
  }
  // Each trip raises two changes, -1 on leaving and the stop's index on arriving.
  EXPECT_EQ(log_.changed, (std::vector<int>{-1, 1, -1, 2, -1, 0}));
  EXPECT_EQ(Started("Batida"), 3);

  // A command without a package is ignored.
  c.Execute(nullptr);
  Frames(kArrival);
  EXPECT_EQ(c.currentStopIndex, 0);
  EXPECT_EQ(Started("Corrente"), 3);
}

TEST_F(CargoTest, SentOnMidwayItKnocksAndAnswersTheCommandItDrops) {
  CargoElevatorController& c = ThreeStops();
  Feedback first, second;
  c.Execute(Cycle(first));
  // Halfway, and before the knock at frame 102, so the first command has not been answered yet.
  Frames(60);
  c.Execute(Cycle(second));
  EXPECT_EQ(first.answers, 1) << "its answer, still pending, is not dropped";
  EXPECT_EQ(Started("Batida"), 1) << "the interrupt knock";
  Frames(kArrival + 1);
  // The target moves on from the stop last aimed at, not from the last one reached: A to B, then
  // C, although the lift never arrived at B.
  EXPECT_EQ(c.State(), 2);
  EXPECT_EQ(second.answers, 1);
  EXPECT_EQ(first.answers, 1);
}

TEST_F(CargoTest, OneStopOrNoneAnswersAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, float>> stops;
  };
  for (const Case& k : {Case{"one stop", {{"A", 100}}}, Case{"no stops", {}}}) {
    SCOPED_TRACE(k.name);
    CargoElevatorController& c = Cargo(k.stops);
    engine::AudioPlayer::Get().ClearRecord();
    Feedback f;
    c.Execute(Cycle(f));
    // No frame has run since Execute: with nowhere to go, the answer is given inside the call.
    EXPECT_EQ(f.answers, 1);
    Frames(kArrival);
    EXPECT_EQ(c.State(), 0);
    EXPECT_TRUE(engine::AudioPlayer::Get().played().empty());
    // With an empty stop list the saved index 0 refers to no stop, and the restore still has to
    // work.
    Checkpoints().SetCheckpoint();
    Checkpoints().LoadCheckpoint();
    EXPECT_EQ(c.State(), 0);
    engine::Destroy(&c.gameObject());
    Frames(1);
  }
}

TEST_F(CargoTest, AnInitialStopOutsideTheStopsIsClamped) {
  // 7 is past the last index and becomes 2; -1 becomes 0, which matters because -1 is also the
  // value of kMoving and a resting lift must not report it.
  for (auto [initial, stop] : {std::pair{7, 2}, std::pair{-1, 0}}) {
    SCOPED_TRACE(initial);
    CargoElevatorController& c = Cargo({{"A", 0}, {"B", 150}, {"C", 300}}, initial);
    EXPECT_EQ(c.currentStopIndex, stop);
    EXPECT_EQ(c.State(), stop);
    engine::Destroy(&c.gameObject());
    Frames(1);
  }
}

TEST_F(CargoTest, ARestoreMidTravelPublishesTheRestoredStop) {
  CargoElevatorController& c = ThreeStops(1);
  Checkpoints().SetCheckpoint();
  Feedback f;
  c.Execute(Cycle(f));
  Frames(60);
  ASSERT_EQ(c.State(), CargoElevatorController::kMoving);
  // Drops the -1 raised on departure. The subscriptions point at log_ itself, so they go on
  // filling it after the reset.
  log_ = {};
  Checkpoints().LoadCheckpoint();
  EXPECT_EQ(c.State(), 1) << "not left at -1";
  EXPECT_FLOAT_EQ(PlatformY(c), 150);
  EXPECT_EQ(log_.loaded, std::vector<int>{1});
  EXPECT_TRUE(log_.changed.empty());
  // The restore answers the command it cuts off, as a newer command would.
  EXPECT_EQ(f.answers, 1);
  EXPECT_TRUE(c.movingAO.IsEmpty());
  // Runs past the moment of the knock and the arrival. Unlike an interrupting command, the restore
  // makes no knock, and no leftover tween moves the platform.
  Frames(kArrival);
  EXPECT_EQ(Started("Batida"), 0);
  EXPECT_FLOAT_EQ(PlatformY(c), 150);
}

TEST_F(CargoTest, AFeedbackLeverOnAOneStopLiftIsNeverLocked) {
  CargoElevatorController& c = Cargo({{"A", 100}});
  auto& lever = MakeSwitch<AirportSwitchController>(
      "Lever", {"InteractPosition", "ActivatedLeaverTransform", "DeactivatedLeaverTransform", "Manopla", "LuzSpirte",
                "LuzSpirte/LuzAura"});
  lever.DeactivateOnFeedback = true;
  lever.Target = engine::RefTo(c.transform());
  Frames(1);
  // The second pull is the real check: it is accepted only if the first one left the lever
  // unlocked, although its answer came back while the command was still being executed.
  for (int pull = 0; pull < 2; ++pull) {
    SCOPED_TRACE(pull);
    ASSERT_TRUE(lever.Interact(engine::Value()));
    Frames(kDelayFrames + 2);
    EXPECT_EQ(lever.currentState, SwitchControllerBase::SwitchStates::Deactivated) << "answered at once: back up";
  }
}

}  // namespace
}  // namespace mechanisms_test
