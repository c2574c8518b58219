// The chain elevator: its stops, what a package asks for, the timing of
// its sounds and answers, interruptions, checkpoints, bad stop indices.

#include <gtest/gtest.h>

#include "elevators_scene.hpp"

namespace mechanisms_test {
namespace {

using Stops = ElevatorControler::ElevatorStops;

// Each test builds an elevator in code, sends it command packages through Execute, advances whole
// 1/60 s frames and reads back the stop index, platform height, chain length, sounds and answers.
// StartedAt prepares most of them: it lets the elevator settle before the state log is attached
// and the sound record cleared, so later counts hold just what the commands caused. With the
// default custom heights the stops are 0 at y 400, 1 at 300, 2 at 100 and 3 at 0. State keeps the
// old index during a ride and changes on arrival.
class ElevatorTest : public ElevatorsSceneTest {
 protected:
  // At 60 frames a second, 0.7 x 2 x 60 = 84. Tests that cut a ride short do so at frame 60,
  // before this point, so the arrival knock cannot be mistaken for another.
  static constexpr int kKnockFrames = 84;  // 0.7 of 2 s
  static constexpr int kArrival = 120;

  // The starting fields must be set before the first frame, because the elevator takes its place
  // during that frame. Watching and clearing come after it, so the placement itself is never
  // logged or counted.
  ElevatorControler& StartedAt(Stops start, int custom = 0, std::vector<float> customs = {300, 100}) {
    ElevatorControler& e = Elevator(customs);
    e.StartingStop = start;
    e.CustomStartingStop = custom;
    Frames(1);
    log_.Watch(e);
    engine::AudioPlayer::Get().ClearRecord();
    return e;
  }
  StateLog log_;
};

TEST_F(ElevatorTest, ItStartsAtItsStopAtOnceAndSilently) {
  struct Case {
    const char* name;
    Stops start;
    int custom;
    std::vector<float> customs;
    int index;
    float y;
  };
  // A custom stop n is clamped to the custom list and then shifted by one, since index 0 is the
  // upper stop. With two customs, 5 becomes 1 and gives index 2, while -2 becomes 0 and gives
  // index 1.
  const std::vector<Case> cases{
      {"upper", Stops::Upper, 0, {300, 100}, 0, 400},
      {"lower", Stops::Lower, 0, {300, 100}, 3, 0},
      {"second custom", Stops::Custom, 1, {300, 100}, 2, 100},
      {"a custom stop past the list is clamped", Stops::Custom, 5, {300, 100}, 2, 100},
      {"a custom stop below 0 is clamped", Stops::Custom, -2, {300, 100}, 1, 300},
      {"no custom stops: the upper one", Stops::Custom, 0, {}, 0, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElevatorControler& e = StartedAt(c.start, c.custom, c.customs);
    EXPECT_EQ(e.stops.size(), c.customs.size() + 2);
    EXPECT_EQ(e.startingStopIndex, c.index);
    EXPECT_EQ(e.CurrentStopIndex, c.index);
    EXPECT_EQ(e.State(), c.index);
    EXPECT_FLOAT_EQ(PlatformY(e), c.y);
    // The chains hang from y 600 and must reach the platform, so at the upper stop they are 600 -
    // 400 = 200 long.
    EXPECT_FLOAT_EQ(ChainLength(e), 600 - c.y);
    EXPECT_FALSE(e.isTweening);
    EXPECT_TRUE(engine::AudioPlayer::Get().played().empty());
    EXPECT_FALSE(Pulley(e).Playing());
    // Each case builds its own elevator under the same name, so the old one is removed and a frame
    // passes before the next is created.
    engine::Destroy(&e.gameObject());
    Frames(1);
  }
}

TEST_F(ElevatorTest, WhatAPackageAsksFor) {
  ElevatorControler& e = StartedAt(Stops::Upper);
  struct Step {
    const char* name;
    engine::ValueMapPtr package;
    int stop;
  };
  // The steps share one elevator and each starts where the one before ended, so their order
  // matters. The stops visited are 3, 2, 0, then one further for each command without a request:
  // 1, 2, 3 and back to 0.
  const std::vector<Step> steps{
      {"state true: the lower stop", Package({{"state", engine::Value(true)}}), 3},
      {"a stop wins over the state", Package({{"state", engine::Value(false)}, {"stop", engine::Value(2)}}), 2},
      {"stop -1 is none", Package({{"stop", engine::Value(-1)}, {"state", engine::Value(false)}}), 0},
      {"an empty package steps on", Package(), 1},
      {"so does a null command", nullptr, 2},
      {"", nullptr, 3},
      {"wrapping from the lower stop to the upper", nullptr, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    e.Execute(s.package);
    Frames(kArrival + 1);
    EXPECT_EQ(e.State(), s.stop);
    const std::vector<float> heights{400, 300, 100, 0};
    EXPECT_FLOAT_EQ(PlatformY(e), heights[s.stop]);
  }
}

TEST_F(ElevatorTest, ABadStopIsIgnoredAndAnsweredAtOnce) {
  ElevatorControler& e = StartedAt(Stops::Upper);
  // With four stops, 4 is the first index past the end. -2 is tested because -1 has its own
  // meaning of no stop given.
  for (int stop : {4, 99, -2}) {
    SCOPED_TRACE(stop);
    Feedback f;
    e.Execute(WithFeedback(f, {{"stop", engine::Value(stop)}}));
    // No frame has run since Execute, so the sender gets its answer within the call.
    EXPECT_EQ(f.answers, 1);
    Frames(kArrival);
    EXPECT_EQ(e.State(), 0);
    EXPECT_EQ(e.CurrentStopIndex, 0);
  }
  // A stop that is not a number at all reads as none: the elevator steps on.
  e.Execute(Package({{"stop", engine::Value("high")}}));
  Frames(kArrival + 1);
  EXPECT_EQ(e.State(), 1);
  // The count covers the whole test, so the one knock belongs to the last ride and the three
  // refused commands made none.
  EXPECT_EQ(Started("Batida"), 1);
}

TEST_F(ElevatorTest, TheKnockComesAt70PercentAndTheAnswerOnArrival) {
  ElevatorControler& e = StartedAt(Stops::Upper);
  Feedback f;
  e.Execute(WithFeedback(f, {{"state", engine::Value(true)}}));
  EXPECT_FALSE(e.movingAO.IsEmpty());
  // The checks stand at frames 83 and 85, one on either side of the knock at 84, which leaves room
  // for a frame of rounding.
  Frames(kKnockFrames - 1);
  EXPECT_EQ(Started("Batida"), 0);
  Frames(2);
  EXPECT_EQ(Started("Batida"), 1);
  EXPECT_TRUE(e.movingAO.IsEmpty()) << "the chain stops rattling at the knock";
  EXPECT_EQ(f.answers, 0);
  EXPECT_EQ(e.State(), 0);
  // 83 + 2 + 36 = 121 frames, one past the arrival.
  Frames(kArrival - kKnockFrames);
  EXPECT_EQ(f.answers, 1);
  EXPECT_EQ(e.State(), 3);
  EXPECT_EQ(log_.changed, std::vector<int>{3});
  EXPECT_FALSE(Pulley(e).Playing());

  // Where it rests: nothing moves, nothing sounds, the answer comes at once.
  Feedback again;
  e.Execute(WithFeedback(again, {{"state", engine::Value(true)}}));
  EXPECT_EQ(again.answers, 1);
  EXPECT_FALSE(e.isTweening);
  // Still the one chain sound of the first ride: asking for the stop it rests at starts no second
  // one.
  EXPECT_EQ(Started("Corrente"), 1);
}

TEST_F(ElevatorTest, ThePulleysTurnTheWayThePlatformGoes) {
  // "Min" is the upper stop: a lower index is a rise.
  ElevatorControler& e = StartedAt(Stops::Custom, 0);  // index 1, y 300
  struct Case {
    int to;
    const char* clip;
  };
  // Each ride starts from the previous target: 1 to 3 falls, 3 to 2 and 2 to 0 rise, 0 to 1 falls.
  // Changing the order would change the expected clips.
  for (const Case& c : {Case{3, "Desce"}, Case{2, "Sobe"}, Case{0, "Sobe"}, Case{1, "Desce"}}) {
    SCOPED_TRACE(c.to);
    e.Execute(Package({{"stop", engine::Value(c.to)}}));
    Frames(1);
    EXPECT_TRUE(Pulley(e).IsPlaying(c.clip));
    Frames(kArrival);
    EXPECT_FALSE(Pulley(e).Playing());
  }
}

TEST_F(ElevatorTest, SentBackMidwayItKnocksAndReturnsFromWhereItIs) {
  ElevatorControler& e = StartedAt(Stops::Upper);
  engine::GameObject& holder = Create("Sparks");
  engine::ParticleSystem& sparks = Dust(holder, "Spark");
  Feedback down, up;
  e.Execute(WithFeedback(down, {{"state", engine::Value(true)},
                                {"Particles", engine::Value(engine::ObjectList{engine::RefTo(sparks)})}}));
  // Half the travel time, and before the knock at frame 84, so the single knock counted below can
  // come only from the interruption.
  Frames(60);
  EXPECT_TRUE(Emitting(sparks));
  const float midway = PlatformY(e);
  // Any height strictly between the stops will do, so the test does not depend on the easing
  // curve.
  ASSERT_LT(midway, 400);
  ASSERT_GT(midway, 0);

  e.Execute(WithFeedback(up, {{"state", engine::Value(false)}}));
  EXPECT_EQ(down.answers, 1) << "replaced";
  EXPECT_FALSE(Emitting(sparks));
  EXPECT_EQ(Started("Batida"), 1) << "the interrupt knock";
  EXPECT_FALSE(e.interruptAO.IsEmpty());
  EXPECT_FALSE(e.movingAO.IsEmpty()) << "the chain goes on rattling";
  Frames(1);
  EXPECT_NEAR(PlatformY(e), midway, 5) << "from where it was";
  EXPECT_TRUE(Pulley(e).IsPlaying("Sobe"));
  Frames(kArrival);
  EXPECT_FLOAT_EQ(PlatformY(e), 400);
  EXPECT_EQ(e.State(), 0);
  // State was still 0 when the ride was cut, and the return ends at 0 as well, so there is no
  // change to report.
  EXPECT_TRUE(log_.changed.empty()) << "it never reached the lower stop";
  EXPECT_EQ(up.answers, 1);
  // The replaced command had its answer at the interruption and must not get a second one when the
  // platform arrives.
  EXPECT_EQ(down.answers, 1);
}

TEST_F(ElevatorTest, WithoutChainsItStillComesToRest) {
  ElevatorControler& e = Elevator({}, false);
  Frames(1);
  // Without custom stops there are just two, so the two null commands go to the other stop and
  // back.
  for (int i = 0; i < 2; ++i) {
    e.Execute(nullptr);
    Frames(kArrival + 1);
    EXPECT_FALSE(e.isTweening);
  }
  EXPECT_EQ(Started("Batida"), 2) << "two arrivals, no interrupt knock";
  EXPECT_TRUE(e.interruptAO.IsEmpty());
}

TEST_F(ElevatorTest, ARestoreMidTravelSnapsBackSilently) {
  ElevatorControler& e = StartedAt(Stops::Upper);
  Checkpoints().SetCheckpoint();
  engine::GameObject& holder = Create("Sparks");
  engine::ParticleSystem& sparks = Dust(holder, "Spark");
  Feedback f;
  e.Execute(WithFeedback(f, {{"state", engine::Value(true)},
                             {"Particles", engine::Value(engine::ObjectList{engine::RefTo(sparks)})}}));
  Frames(60);
  // The checks that follow run before another frame does, so the restore must put everything in
  // place within this call and not by a new ride.
  Checkpoints().LoadCheckpoint();
  EXPECT_FLOAT_EQ(PlatformY(e), 400);
  EXPECT_FLOAT_EQ(ChainLength(e), 200);
  EXPECT_EQ(e.State(), 0);
  EXPECT_EQ(e.CurrentStopIndex, 0);
  EXPECT_EQ(log_.loaded, std::vector<int>{0});
  EXPECT_TRUE(log_.changed.empty());
  // The sender of the cut ride is still answered, once, so nothing is left waiting on it.
  EXPECT_EQ(f.answers, 1);
  EXPECT_FALSE(Emitting(sparks));
  EXPECT_TRUE(e.movingAO.IsEmpty());
  EXPECT_FALSE(Pulley(e).Playing());
  EXPECT_FALSE(e.isTweening);
  // Long enough to pass both the knock and the arrival of the cut ride. A tween left running would
  // show here as a knock or a moved platform.
  Frames(kArrival);
  EXPECT_EQ(Started("Batida"), 0) << "no knock: not for the restore, not from the cut motion";
  EXPECT_FLOAT_EQ(PlatformY(e), 400);
}

TEST_F(ElevatorTest, IgnoringCheckpointsSavesTheStartingStop) {
  ElevatorControler& e = StartedAt(Stops::Custom, 1);  // index 2
  e.Execute(Package({{"stop", engine::Value(0)}, {"@ignoreCheckpoint", engine::Value(true)}}));
  Frames(kArrival + 1);
  Checkpoints().SetCheckpoint();
  // The elevator rests at stop 0 by now, yet the flag in the package makes the checkpoint hold the
  // starting index.
  EXPECT_EQ(e.cpStopIndex, 2);
  EXPECT_EQ(e.CheckpointState(), 2);
  Checkpoints().LoadCheckpoint();
  EXPECT_EQ(e.State(), 2);
  EXPECT_FLOAT_EQ(PlatformY(e), 100);
  EXPECT_EQ(log_.loaded, std::vector<int>{2});
  // The ride to stop 0 is the only change; the restore to 2 is reported through the loaded event
  // alone.
  EXPECT_EQ(log_.changed, std::vector<int>{0});
}

}  // namespace
}  // namespace mechanisms_test
