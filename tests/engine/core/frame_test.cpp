/*
 * Checks what one Runtime frame does and in which order: physics steps, OnFrame, routines, late
 * frame, then a pending scene load. Small behaviours write to the shared Journal or count their
 * own calls, and the tests feed in frames of a chosen length and compare the outcome. The Runtime
 * and the Journal are global state, so the fixture resets both before each test. The clocks, the
 * physics budget, routines and calls by name are covered in the same way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_builder.hpp"
#include "recorder.hpp"

using namespace engine;
using engine::testing::Calls;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    // Cleared after the reset, so that calls made while old objects are torn down do not end up in
    // this test's journal.
    Journal().clear();
  }
  void TearDown() override { Runtime::Reset(); }
};

class OrderProbe : public Recorder {
 public:
  OrderProbe() : Recorder("p") {}
  // Takes the place of the recorder's own hook, so it has to write the note itself before it
  // starts the routine.
  void OnStarted() override {
    Note("OnStarted");
    StartRoutine(Loop());
  }
  // Never finishes by itself. It waits before its first note, so "routine" does not appear while
  // the behaviour is being started.
  Routine Loop() {
    while (true) {
      co_await WaitFrames(1);
      Note("routine");
    }
  }
};

TEST_F(Frame, StepsRunInTheirOrder) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  scene.CreateObject("P").AddComponent<OrderProbe>();
  Journal().clear();
  Runtime::Instance().Frame(1.0 / 60);  // no physics step yet: 16.7 ms < 20 ms
  // Drops the start-up calls of the first frame. The second frame brings the total to 33.3 ms,
  // past the 20 ms step, so exactly one physics step is in the list.
  Journal().clear();
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_THAT(Journal(), ElementsAre("p.OnPhysicsStep", "p.OnFrame", "p.routine", "p.OnLateFrame"));
}

TEST_F(Frame, TimeScaleZeroStillRunsFramesWithZeroDeltaButNoPhysics) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  scene.CreateObject("A").AddComponent<Recorder>("a");
  Time::SetTimeScale(0);
  Journal().clear();
  for (int i = 0; i < 10; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(Calls("a.OnFrame").size(), 10u);
  EXPECT_TRUE(Calls("a.OnPhysicsStep").empty());
  EXPECT_EQ(Time::deltaTime(), 0.0);
  EXPECT_EQ(Time::time(), 0.0);
  // Only the unscaled clock moves: ten frames of 1/60 s, while the scaled one stays at 0.
  EXPECT_NEAR(Time::unscaledTime(), 10.0 / 60, 1e-9);
}

TEST_F(Frame, PhysicsStepsAtFiftyHertzOfScaledTime) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  scene.CreateObject("A").AddComponent<Recorder>("a");
  // 60 frames make one second, and 1 / 0.02 = 50 steps.
  for (int i = 0; i < 60; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(Calls("a.OnPhysicsStep").size(), 50u);
}

// A frame whose physics steps overrun their budget stops stepping and lets
// the rest of its time go: the game slows down instead of stalling more with
// each frame. Without a budget every step runs.
TEST_F(Frame, PhysicsStepsStopAtTheFrameBudget) {
  // Each step moves the test's own clock on, so the budget can be overrun without real waiting.
  // The clock pointer must be set before the first step.
  struct SlowPhysics : System {
    double* clock;
    int steps = 0;
    void PhysicsStep(double) override {
      ++steps;
      *clock += 0.06;  // each step takes 60 ms of real time
    }
  };
  double clock = 0;
  SlowPhysics physics;
  physics.clock = &clock;
  Runtime& rt = Runtime::Instance();
  rt.AddSystem(physics);
  rt.Frame(0.2, 0.2);  // ten steps due
  EXPECT_EQ(physics.steps, 10);
  // After the first step the clock has moved 0.06 s, under the 0.1 s budget; after the second it
  // has moved 0.12 s, so the other eight of the ten steps due are dropped.
  rt.SetPhysicsBudget(0.1, [&] { return clock; });
  log::Capture capture;
  physics.steps = 0;
  rt.Frame(0.2, 0.2);
  EXPECT_EQ(physics.steps, 2) << "the second step passed the budget";
  // Had the dropped 0.16 s been kept, several steps would be due here and the budget would let two
  // of them run, giving 4 instead of 3.
  rt.Frame(0.02, 0.02);
  EXPECT_EQ(physics.steps, 3) << "the time left behind was let go: one step";
  EXPECT_EQ(capture.Texts(log::Level::Warning).size(), 1u);
  // The system lives on this test's stack, so it has to leave the runtime before the function
  // returns.
  rt.RemoveSystem(physics);
}

TEST_F(Frame, UiClockFollowsRealTimeCappedWhileTimeStandsStill) {
  // At scale 0.5 the step is 0.01 / 0.5 = 0.02. In the last row the scale is not quite zero, but
  // dividing would give 0 / 0.0005 = 0; it is treated as stopped and takes the capped real time.
  struct Case {
    double scale, scaled, real, expected;
  } cases[] = {
      {1.0, 0.02, 0.02, 0.02},
      {0.5, 0.01, 0.02, 0.02},       // frame time over the time scale
      {0.0, 0.0, 0.02, 0.02},        // real time while stopped
      {0.0, 0.0, 0.5, 1.0 / 15.0},   // capped at 1/15 s
      {0.0005, 0.0, 0.5, 1.0 / 15.0},
  };
  for (const auto& c : cases) {
    Time::SetTimeScale(c.scale);
    Runtime::Instance().Frame(c.scaled, c.real);
    EXPECT_NEAR(Time::uiDeltaTime(), c.expected, 1e-12) << "scale " << c.scale << " real " << c.real;
  }
}

class Waiter : public Behaviour {
 public:
  // Tells how far the routine has come: 1 while waiting for the time, 2 while waiting for go, 3
  // when done.
  int stage = 0;
  void OnStarted() override { StartRoutine(Run()); }
  Routine Run() {
    stage = 1;
    co_await WaitSeconds(0.5);
    stage = 2;
    co_await WaitUntil([this] { return go; });
    stage = 3;
  }
  bool go = false;
};

TEST_F(Frame, RoutinesWaitAndEndWithTheirOwner) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& g = scene.CreateObject("W");
  auto& w = g.AddComponent<Waiter>();
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(w.stage, 1);
  // 29 / 60 = 0.483 s, just short of the half second the routine waits for.
  for (int i = 0; i < 29; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(w.stage, 1);
  Runtime::Instance().Frame(1.0 / 60);
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(w.stage, 2);
  g.SetActive(false);  // deactivation ends its routines
  EXPECT_EQ(w.RoutineCount(), 0u);
  // A routine that had survived would now reach stage 3, and a second OnStarted would put the
  // stage back to 1. Staying at 2 rules out both.
  w.go = true;
  g.SetActive(true);
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(w.stage, 2);
}

class SelfStopper : public Behaviour {
 public:
  int ticks = 0;
  void OnStarted() override { StartRoutine(Run()); }
  Routine Run() {
    while (true) {
      ++ticks;
      // The routine is running at this point, so it carries on to its next co_await and is not
      // resumed after that; ticks stays at 3.
      if (ticks == 3) StopAllRoutines();  // from inside: ends after this resume
      co_await WaitFrames(1);
    }
  }
};

TEST_F(Frame, ARoutineMayStopItself) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& s = scene.CreateObject("S").AddComponent<SelfStopper>();
  for (int i = 0; i < 6; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(s.ticks, 3);
  EXPECT_EQ(s.RoutineCount(), 0u);
}

TEST_F(Frame, SceneLoadIsDeferredToTheEndOfTheFrame) {
  Runtime& rt = Runtime::Instance();
  rt.SetBuildList({"First", "Second"});
  rt.SetSceneFactory([](const std::string& name, int index) { return std::make_unique<Scene>(name, index); });
  ASSERT_TRUE(rt.LoadSceneNow("First"));
  auto& g = rt.activeScene().CreateObject("Old");
  g.AddComponent<Recorder>("old");
  // The plain reference g dangles once the scene is gone; the Ref can still be tested and then
  // reads as empty.
  Ref<GameObject> old = RefTo(g);
  // Only asks for the load: the first scene and its objects stay as they are until the end of the
  // next frame.
  rt.LoadScene("Second");
  EXPECT_EQ(rt.activeScene().name(), "First");
  EXPECT_TRUE(old);
  Journal().clear();
  rt.Frame(1.0 / 60);
  EXPECT_EQ(rt.activeScene().name(), "Second");
  EXPECT_EQ(rt.activeScene().buildIndex(), 1);
  EXPECT_FALSE(old);
  EXPECT_THAT(Calls("old.OnDestroyed"), ElementsAre("old.OnDestroyed"));
}

TEST_F(Frame, UnknownOrEmptySceneNamesAreLoggedAndIgnored) {
  Runtime& rt = Runtime::Instance();
  rt.SetBuildList({"First"});
  log::Capture capture;
  // An empty name, a name that is not in the build list and an index past its single entry: each
  // logs one error and leaves no load pending.
  rt.LoadScene("");
  rt.LoadScene("Nowhere");
  rt.LoadScene(7);
  EXPECT_FALSE(rt.HasPendingLoad());
  EXPECT_EQ(capture.Texts(log::Level::Error).size(), 3u);
}

TEST_F(Frame, ObjectsMarkedToSurviveLoadsSurvive) {
  Runtime& rt = Runtime::Instance();
  rt.SetBuildList({"First", "Second"});
  rt.SetSceneFactory([](const std::string& name, int index) { return std::make_unique<Scene>(name, index); });
  auto& keep = rt.activeScene().CreateObject("Keep");
  keep.AddComponent<Recorder>("keep");
  // Without this mark the object would be destroyed along with its scene, and keep would dangle in
  // the checks below.
  DontDestroyOnLoad(keep);
  rt.LoadScene("Second");
  rt.Frame(1.0 / 60);
  EXPECT_EQ(FindGameObject("Keep"), &keep);
  EXPECT_TRUE(Calls("keep.OnDestroyed").empty());
}

class Invoker : public Behaviour {
 public:
  int pings = 0;
  void Ping() { ++pings; }
};

TEST_F(Frame, CallsByNameRunOnceOrRepeatAndCancel) {
  auto& reg = TypeRegistry::Instance();
  RegisterCoreTypes(reg);
  // Invoke is given only a string, so the method has to be registered under that name before it
  // can be called.
  Register<Invoker, Behaviour>(reg, "Invoker").Operation("Ping", &Invoker::Ping);
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& inv = scene.CreateObject("I").AddComponent<Invoker>();
  inv.Invoke("Ping", 0.1);
  // Twice the 0.1 s delay, so a call that wrongly repeated would have time to show.
  for (int i = 0; i < 12; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(inv.pings, 1);
  inv.InvokeRepeating("Ping", 0, 0.25);
  for (int i = 0; i < 60; ++i) Runtime::Instance().Frame(1.0 / 60);  // one second
  // Calls are due at 0, 0.25, 0.5 and 0.75 s. The one at 1 s falls on the edge of the last frame
  // and may or may not be in, hence four or five.
  EXPECT_GE(inv.pings, 1 + 4);
  EXPECT_LE(inv.pings, 1 + 5);
  inv.CancelInvoke("Ping");
  int before = inv.pings;
  for (int i = 0; i < 60; ++i) Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(inv.pings, before);
  log::Capture capture;
  EXPECT_FALSE(inv.CallOperation("Nope"));
  EXPECT_TRUE(capture.Contains("Nope"));
}

}  // namespace
