// The cut-scene strip: its speed ramps, its scene effects at their delays,
// the run back and the replay from the same start.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cutscene_scene.hpp"
#include "cutscenes/movie_controller.hpp"

namespace cutscenes_test {
namespace {

// Records when it is played and reset.
class RecordingEffect : public MovieEffectBehaviour {
 public:
  // One entry per call, holding the game time of the frame it came in. A test can thus check both
  // how often an effect played and on exactly which frame.
  std::vector<double> plays;
  int resets = 0;
  void Play() override { plays.push_back(engine::Time::time()); }
  void Reset() override { ++resets; }
};

// Each test gets a strip that starts at x = 500 and travels towards smaller x, so a scene of width
// 1000 ends at -500. The start is not 0, so a run back to the origin instead of the recorded start
// would show.
class MovieTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    auto& g = Create("VideoIntro");
    // The test never hands the strip to the controller, which has to get at it through its own
    // object. The child is therefore made before the component is added, so that it is there
    // whenever the controller looks.
    strip = &Create("CenasMovem", &g.transform()).transform();
    strip->SetLocalPosition({500, 0, 0});
    movie = &g.AddComponent<MovieController>();
  }
  // Speeds are in units a frame, not a second. Acceleration is the share by which the speed grows
  // each frame: 0.1 turns 1 into 1.1 and then 1.21.
  static MovieController::SceneInfo Scene(float width, float slow, float minSpeed, float maxSpeed, float accel,
                                          RecordingEffect* effect = nullptr, double delay = 0) {
    MovieController::SceneInfo s;
    s.Width = width;
    s.SlowWidth = slow;
    s.MinSpeed = minSpeed;
    s.MaxSpeed = maxSpeed;
    s.Acceleration = accel;
    s.Effect = engine::RefTo(effect);
    s.SceneEffectDelay = delay;
    return s;
  }
  RecordingEffect& Effect(const std::string& name) { return Create(name).AddComponent<RecordingEffect>(); }

  // Plays the movie to its end, one x per frame from its first move.
  std::vector<float> PlayToEnd(float postDelay, int* ends) {
    movie->PlayMovie(postDelay, [ends] { ++*ends; });
    std::vector<float> xs;
    const int before = *ends;
    // The cap keeps a movie that never ends from hanging the run. The caller then finds its end
    // count unchanged, so check that count before relying on the positions.
    for (int i = 0; i < 200000 && *ends == before; ++i) {
      const float x = strip->localPosition().x;
      Step();
      // Frames in which the strip stands still, such as the lead-in and the delay after the last
      // scene, leave no entry. The size of the result is therefore the number of moves, not of
      // frames.
      if (strip->localPosition().x != x) xs.push_back(strip->localPosition().x);
    }
    return xs;
  }

  engine::Transform* strip = nullptr;
  MovieController* movie = nullptr;
};

TEST_F(MovieTest, AStripSpeedsUpKeepsItsTopSpeedSlowsOverTheLastStretchAndStopsAtItsWidth) {
  movie->Scenes = {Scene(1000, 200, 1, 20, 0.1f)};
  Step();
  int ends = 0;
  const double start = Now();
  std::vector<float> xs = PlayToEnd(0, &ends);
  ASSERT_EQ(ends, 1);
  ASSERT_GT(xs.size(), 40u);
  std::vector<float> speeds;
  // The strip's start, so that the first difference is a real speed: 500 - 499 = 1.
  float last = 500;
  for (float x : xs) {
    speeds.push_back(last - x);
    last = x;
  }
  // Speeding up: 1, 1.1, 1.21 ... until past 20 (32 steps of 10 %).
  for (int i = 0; i < 32; ++i) EXPECT_NEAR(speeds[i], std::pow(1.1f, static_cast<float>(i)), 1e-3f) << i;
  // 1.1^31 is about 19.2, still under 20, so the speed grows once more, to about 21.1. The top
  // speed is therefore the first value past MaxSpeed, not MaxSpeed itself.
  const float top = std::pow(1.1f, 32.0f);
  EXPECT_NEAR(speeds[32], top, 1e-2f);
  EXPECT_NEAR(speeds[40], top, 1e-2f) << "keeps its top speed";
  // Slowing: 10 % a frame down to about MinSpeed, the slow stretch having
  // moved earlier by the distance spent speeding up (about 201).
  std::size_t firstSlow = 33;
  while (firstSlow < speeds.size() && std::fabs(speeds[firstSlow] - top) < 1e-2f) ++firstSlow;
  ASSERT_LT(firstSlow, speeds.size());
  EXPECT_NEAR(speeds[firstSlow] / speeds[firstSlow - 1], 0.9f, 1e-4f);
  // The sum of the 32 growing steps, 1 + 1.1 + ... + 1.1^31 = (1.1^32 - 1) / 0.1. Slowing begins
  // this much before the 200 of SlowWidth, at about x = -99; the tolerance is one step at top
  // speed, as the strip can only stop on whole steps.
  const float ramp = (top - 1) / 0.1f;
  EXPECT_NEAR(xs[firstSlow - 1], -500 + 200 + ramp, top + 1) << "where the slow stretch begins";
  EXPECT_LE(xs.back(), -500.0f);
  EXPECT_GT(xs.back(), -500.0f - 1.0f) << "stops at or just past its width";
  EXPECT_NEAR(Now() - start, 3 + xs.size() * kStep, 2 * kStep) << "after the 3 s lead-in";
}

TEST_F(MovieTest, ItsEffectsPlayAtTheirDelaysOnceEachAndAreResetOnceAfterTheRunBack) {
  auto& first = Effect("AtStart");
  auto& atEnd = Effect("AtEnd");
  auto& delayed = Effect("Delayed");
  // With constant speeds the frames can be counted: 100 units at 2 a frame take 50 frames, so the
  // first two scenes fill 100 frames and the third starts on the one after.
  movie->Scenes = {Scene(100, 0, 2, 2, 0, &first, 0), Scene(100, 0, 2, 2, 0, &atEnd, -1),
                   Scene(100, 0, 1, 1, 0, &delayed, 0.5)};
  Step();
  const double t0 = Now();
  int ends = 0;
  movie->PlayMovie(0, [&] { ++ends; });
  // The lead-in ends at t0 + 3, and the strip makes its first move then.
  RunTo(t0 + 3);
  ASSERT_EQ(first.plays.size(), 1u) << "delay 0: on the first frame of its scene";
  EXPECT_DOUBLE_EQ(first.plays[0], t0 + 3);
  RunTo(t0 + 3 + 50 * kStep);
  EXPECT_TRUE(atEnd.plays.empty());
  RunTo(t0 + 3 + 100 * kStep);
  ASSERT_EQ(atEnd.plays.size(), 1u) << "a negative delay: when the travel ends";
  EXPECT_DOUBLE_EQ(atEnd.plays[0], t0 + 3 + 100 * kStep);
  // The third scene starts in that frame; its effect comes on the first
  // frame whose scene time passes 0.5 s (its 33rd frame).
  RunTo(t0 + 3 + 131 * kStep);
  EXPECT_TRUE(delayed.plays.empty());
  Step();
  ASSERT_EQ(delayed.plays.size(), 1u);
  EXPECT_EQ(first.plays.size(), 1u) << "not again at its end";
  ASSERT_EQ(movie->effectsLoaded.size(), 3u);
  EXPECT_EQ(movie->effectsLoaded[1].get(), &atEnd);

  int stopped = 0;
  movie->StopMovie([&] { ++stopped; });
  // The strip has gone 100 + 100 + 33 units and stands at 267, so the run back needs three frames.
  // The rest would show a second reset or callback.
  Frames(20);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(ends, 1) << "a stop in the middle of a scene ends the play too";
  for (auto* e : {&first, &atEnd, &delayed}) EXPECT_EQ(e->resets, 1);
  EXPECT_TRUE(movie->effectsLoaded.empty());
}

TEST_F(MovieTest, AStopRunsTheStripBackAtAHundredAFrameToExactlyItsStartAndAReplayRepeatsThePlay) {
  movie->Scenes = {Scene(5000, 300, 3, 40, 0.05f), Scene(777, 100, 2, 9, 0.2f)};
  Step();
  int ends = 0;
  movie->PlayMovie(1, [&] { ++ends; });
  RunTo(Now() + 3);
  // The reference run: 150 positions taken from the end of the lead-in, which each replay below
  // has to match frame by frame.
  std::vector<float> firstRun;
  for (int i = 0; i < 150; ++i) {
    Step();
    firstRun.push_back(strip->localPosition().x);
  }
  int stopped = 0;
  const float stoppedAt = strip->localPosition().x;
  movie->StopMovie([&] { ++stopped; });
  // The flag is up as soon as StopMovie returns, before any frame has passed. The loop below
  // depends on this, or it would end without a step.
  EXPECT_TRUE(movie->isStopping);
  std::vector<float> back;
  while (movie->isStopping) {
    Step();
    back.push_back(strip->localPosition().x);
  }
  ASSERT_GE(back.size(), 3u);
  EXPECT_FLOAT_EQ(back[0] - stoppedAt, 100) << "from the next frame on";
  EXPECT_FLOAT_EQ(back[1] - back[0], 100);
  EXPECT_FLOAT_EQ(strip->localPosition().x, 500) << "back at its start, not past it";
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(ends, 1);

  // Played again, it moves exactly as the first time.
  for (int play = 0; play < 3; ++play) {
    SCOPED_TRACE(play);
    movie->PlayMovie(1, [&] { ++ends; });
    RunTo(Now() + 3);
    for (int i = 0; i < 150; ++i) {
      Step();
      // An assertion that ends the test, because after the first differing frame the later ones
      // would only repeat the failure.
      ASSERT_FLOAT_EQ(strip->localPosition().x, firstRun[i]) << i;
    }
    movie->StopMovie(nullptr);
    Frames(200);
    EXPECT_FLOAT_EQ(strip->localPosition().x, 500);
  }
}

TEST_F(MovieTest, TheMenusSecondStopJoinsTheRunBackInsteadOfStartingAnother) {
  // The menu's end handler stops the strip itself; a stop in the middle of
  // a scene makes the play end, so two stops meet.
  movie->Scenes = {Scene(2000, 0, 5, 5, 0)};
  Step();
  std::vector<const char*> calls;
  // The end callback calls StopMovie while the first stop is still under way. Both callbacks must
  // still come, the first stop's before the one that joined it.
  movie->PlayMovie(0, [&] {
    calls.push_back("end");
    movie->StopMovie([&] { calls.push_back("stopped after end"); });
  });
  RunTo(Now() + 3 + 40 * kStep);
  movie->StopMovie([&] { calls.push_back("stopped"); });
  // 41 moves of 5 leave the strip at 295, so three frames at 100 a frame bring it home and five
  // are enough.
  Frames(5);
  EXPECT_FLOAT_EQ(strip->localPosition().x, 500) << "ran back once, at 100 a frame";
  EXPECT_EQ(calls, (std::vector<const char*>{"end", "stopped", "stopped after end"}));
}

TEST_F(MovieTest, AMovieWithoutScenesWaitsItsLeadInAndItsDelay) {
  Step();
  const double t0 = Now();
  int ends = 0;
  double endedAt = 0;
  movie->PlayMovie(2, [&] {
    ++ends;
    endedAt = Now();
  });
  // Runs well past the expected 3 s lead-in plus 2 s delay, so that a second end would be counted
  // too.
  RunTo(t0 + 10);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(endedAt, t0 + 5, 2 * kStep);
}

TEST_F(MovieTest, ScenesWhoseSpeedsNeverGrowStillEnd) {
  struct Row {
    float minSpeed, maxSpeed, accel;
  };
  // Growth multiplies the speed by 1 + Acceleration, so 0 stays 0 whatever the acceleration, -1
  // would run the wrong way, and an acceleration of -2 would turn 1 into -1. Each row must still
  // cover its 30 units, from 500 to 470 or below.
  const Row rows[] = {{0, 0, 0}, {-1, 5, 0.1f}, {1, 10, -2}, {0, 10, 0.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.minSpeed << " " << r.maxSpeed << " " << r.accel);
    movie->Scenes = {Scene(30, 10, r.minSpeed, r.maxSpeed, r.accel)};
    int ends = 0;
    std::vector<float> xs = PlayToEnd(0, &ends);
    EXPECT_EQ(ends, 1);
    EXPECT_LE(strip->localPosition().x, 470.0f);
    // The rows share one strip, so each puts it back before the next begins.
    movie->StopMovie(nullptr);
    Frames(5);
    EXPECT_FLOAT_EQ(strip->localPosition().x, 500);
  }
}

TEST_F(MovieTest, AStopDuringTheLeadInEndsThePlayAndNothingMovesAfterwards) {
  movie->Scenes = {Scene(300, 0, 5, 5, 0)};
  Step();
  int ends = 0, stopped = 0;
  movie->PlayMovie(0, [&] { ++ends; });
  Frames(30);
  movie->StopMovie([&] { ++stopped; });
  Step();
  EXPECT_EQ(ends, 1) << "one frame after the stop";
  // The whole play would need 192 frames of lead-in and 60 of travel, so any step left over from
  // it would show within these 400.
  Frames(400);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(strip->localPosition().x, 500);
  EXPECT_FALSE(movie->IsPlaying());
}

TEST_F(MovieTest, SwitchedOffOnTheWayTheStripIsPutBackAndItsEffectsReset) {
  auto& effect = Effect("Apple");
  movie->Scenes = {Scene(3000, 0, 10, 10, 0, &effect, 0)};
  Step();
  movie->PlayMovie(0, nullptr);
  RunTo(Now() + 4);
  ASSERT_LT(strip->localPosition().x, 500);
  movie->gameObject().SetActive(false);
  // Checked with no frame in between: switching off puts the strip back at once instead of running
  // it back at 100 a frame.
  EXPECT_FLOAT_EQ(strip->localPosition().x, 500);
  EXPECT_EQ(effect.resets, 1);
  movie->gameObject().SetActive(true);
  int ends = 0;
  movie->PlayMovie(0, [&] { ++ends; });
  RunTo(Now() + 3);
  EXPECT_FLOAT_EQ(strip->localPosition().x, 490) << "a fresh play from the start";
}

// Uses the plain fixture because MovieTest would create the container. The two default scenes add
// no time, so the play ends right after the lead-in.
TEST_F(CutsceneTest, AStripWithoutItsContainerIsReportedAndOnlyWaits) {
  auto& g = Create("Creditos");
  auto& movie = g.AddComponent<MovieController>();
  movie.Scenes.resize(2);
  int ends = 0;
  Step();
  movie.PlayMovie(0, [&] { ++ends; });
  RunTo(Now() + 3.1);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace cutscenes_test
