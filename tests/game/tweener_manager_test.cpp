// The tween tickers' service: it makes the game-time and UI-time tickers,
// ticks both once per rendered frame (game time first, each guarded), and
// hands its game-time ticker to the scene behaviour that ticks in physics
// steps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../tween/tween_test_support.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/managers/tweener_manager.hpp"
#include "tween/core/game_time_ticker.hpp"
#include "tween/core/tweener_controler.hpp"
#include "tween/core/ui_time_ticker.hpp"
#include "tween/easing/linear.hpp"

namespace {

using Assets::Scripts::Managers::TweenerManager;
using engine::Value;
using tween_test::Probe;
using tween_test::RefOf;
using tween_test::RegisterProbe;
using Tweening::OptionList;
using Tweening::Tween;

// With a linear ease the animated value equals the elapsed share of the duration, so the expected
// numbers can be worked out by hand.
Value Linear() { return Value::Box(Tweening::Easing::Linear::ease()); }

// Starts like the game: no default ticker until the service's Init.
class TickerTest : public ::testing::Test {
 protected:
  // Tweens, the scene behaviour and the runtime keep state for the whole process, so it is cleared
  // both before and after each test.
  void SetUp() override {
    Tween::ResetForTests();
    Tweening::Core::TweenerControler::ResetForTests();
    engine::Runtime::Reset();
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    RegisterProbe();
  }
  void TearDown() override {
    Tween::ResetForTests();
    Tweening::Core::TweenerControler::ResetForTests();
    engine::Runtime::Reset();
  }
  // One rendered frame as the game runs it: the engine's frame, with the
  // services' per-frame call inside it.
  void Frame(double realDelta) {
    // The engine's frame comes first because it sets the frame times that the service's tickers
    // then read. Despite its name, FixedUpdate runs once per rendered frame here.
    engine::Runtime::Instance().Frame(realDelta);
    manager.FixedUpdate();
  }
  // SetUp does not call Init, so a test can start tweens before the service exists for them.
  TweenerManager manager;
};

TEST_F(TickerTest, WithTheServiceFirstTheFirstTweenRunsOnItsGameTimeTicker) {
  manager.Init();
  EXPECT_EQ(Tween::defaultTicker(), manager.GameTimeTicker());
  auto p = std::make_shared<Probe>();
  auto tween = Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}});
  EXPECT_EQ(tween->ticker(), manager.GameTimeTicker());
  // A quarter of a second into a one-second tween from 0 to 1 gives 0.25.
  Frame(0.25);
  EXPECT_DOUBLE_EQ(p->amount, 0.25);
}

TEST_F(TickerTest, AtTimeScaleZeroOnlyUiTimeTweensMoveAndTheyEndOneFrameLate) {
  manager.Init();
  auto game = std::make_shared<Probe>();
  auto ui = std::make_shared<Probe>();
  auto gameTween = Tween::to(RefOf(game), 1, OptionList{{"amount", 1.0}});
  // Create takes its ticker as an argument, whereas a tween made with to() runs on the default
  // one.
  auto uiTween = Tween::Create(RefOf(ui), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}}, manager.UiTimeTicker());
  engine::Time::SetTimeScale(0);
  // Sixteenths add up exactly in binary, which allows the exact comparison with 1.0. They also
  // stay below the paused frame limit of 1/15 second.
  for (int i = 0; i < 16; ++i) Frame(1.0 / 16);  // a second of real time
  EXPECT_EQ(manager.UiTimeTicker()->Ticks(), 1.0);
  EXPECT_DOUBLE_EQ(ui->amount, 15.0 / 16) << "rendered with the UI time of the frame before";
  EXPECT_FALSE(uiTween->gc());
  // The game-time tick comes first and renders the tweens, so the UI clock moves on only after
  // them. The 16th frame still shows 15/16, and this 17th one reaches the end and finishes the
  // tween.
  Frame(1.0 / 16);
  EXPECT_TRUE(uiTween->gc());
  EXPECT_EQ(ui->amount, 1.0);
  EXPECT_EQ(game->amount, 0.0);
  EXPECT_FALSE(gameTween->gc());
}

struct UiClockCase {
  const char* name;
  double timeScale;
  double realDelta;
  double expected;
};

// GoogleTest finds this overload by its name and prints the row's name in place of the bytes of
// the struct.
void PrintTo(const UiClockCase& c, std::ostream* os) { *os << c.name; }

class UiClock : public TickerTest, public ::testing::WithParamInterface<UiClockCase> {};

// The clock starts at zero, so its reading after one frame is that frame's UI time.
TEST_P(UiClock, AdvancesByTheUiFrameTime) {
  const UiClockCase& c = GetParam();
  manager.Init();
  engine::Time::SetTimeScale(c.timeScale);
  Frame(c.realDelta);
  EXPECT_DOUBLE_EQ(manager.UiTimeTicker()->Ticks(), c.expected);
}

// The limit applies only at time scale zero: 0.5 is cut to 1/15, about 0.067, and 0.05 passes
// unchanged. At the other scales 0.1 passes although it is above the limit, and it is not
// multiplied by the scale.
INSTANTIATE_TEST_SUITE_P(Table, UiClock,
                         ::testing::Values(UiClockCase{"PausedLongFrameIsCapped", 0, 0.5, 1.0 / 15},
                                           UiClockCase{"PausedShortFrameIsRealTime", 0, 0.05, 0.05},
                                           UiClockCase{"NormalSpeed", 1, 0.1, 0.1},
                                           UiClockCase{"DoubleSpeedIsStillRealTime", 2, 0.1, 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickerTest, TheUiClockKeepsAdvancingAfterDaysOfPlay) {
  manager.Init();
  // This is 691200 seconds, where neighbouring floats lie 0.0625 apart, so adding 1/60 would round
  // back to the same value. Doubles there are about 1e-10 apart, inside the tolerance below.
  const double days = 8 * 24 * 3600.0;  // far past where a float sum stalls at 60 fps
  engine::Runtime::Instance().Frame(days, days);
  manager.FixedUpdate();
  const double before = manager.UiTimeTicker()->Ticks();
  Frame(1.0 / 60);
  EXPECT_NEAR(manager.UiTimeTicker()->Ticks() - before, 1.0 / 60, 1e-9);
}

TEST_F(TickerTest, AFailureInTheGameTimeTickDoesNotHoldTheUiClockBack) {
  manager.Init();
  engine::log::Capture log;
  Tween::delayedCall(5, nullptr);  // the first tween binds the pass
  auto token = Tween::Tick().Subscribe([](double) { throw std::runtime_error("listener broke"); });
  // The listener throws during the game-time tick, which runs before the UI one. The guard around
  // it logs the error, and the UI clock still gets its 0.1.
  Frame(0.1);
  EXPECT_DOUBLE_EQ(manager.UiTimeTicker()->Ticks(), 0.1);
  EXPECT_TRUE(log.Contains("listener broke"));
  Tween::Tick().Unsubscribe(token);
}

TEST_F(TickerTest, ABadTweenNeitherFreezesTheOthersNorTheUiClock) {
  manager.Init();
  engine::log::Capture log;
  auto bad = std::make_shared<Probe>();
  auto good = std::make_shared<Probe>();
  // The text is no usable value for this property, so this tween fails.
  Tween::to(RefOf(bad), 1, OptionList{{"pos", "far away"}});
  Tween::Create(RefOf(good), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}}, manager.UiTimeTicker());
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 3; ++i) Frame(0.05);
  // Three frames of 0.05 bring the UI clock to 0.15, but the last render used the reading before
  // it, 0.1. The single error shows that the failing tween is not reported again on each frame.
  EXPECT_DOUBLE_EQ(good->amount, 0.1);
  EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 1u);
}

TEST_F(TickerTest, TweensStartedBeforeTheServiceStillMoveOnceItTicks) {
  auto p = std::make_shared<Probe>();
  auto early = Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}});
  ASSERT_NE(Tween::defaultTicker(), nullptr);  // the core's own stand-in
  manager.Init();
  EXPECT_EQ(Tween::defaultTicker(), manager.GameTimeTicker());
  Frame(0.25);
  EXPECT_DOUBLE_EQ(p->amount, 0.25);
  // The pass runs once per frame, not once per ticker.
  auto counted = std::make_shared<Probe>();
  // Counted in frames, 100 units over 100 frames, the amount equals the number of passes. Had both
  // tickers run the pass, it would read 2.
  Tween::to(RefOf(counted), 100, OptionList{{"amount", 100.0}, {"useFrames", true}, {"ease", Linear()}});
  Frame(0.1);
  EXPECT_DOUBLE_EQ(counted->amount, 1.0);
}

// The later behaviour deactivates its own object and leaves the first in charge, so two of them
// cannot double the tween speed.
TEST_F(TickerTest, ASecondTweenerControlerSwitchesItselfOffAndTheFirstTicksInPhysicsSteps) {
  manager.Init();
  auto& first = engine::Runtime::Instance().activeScene().CreateObject("Tweener");
  first.AddComponent<Tweening::Core::TweenerControler>();
  auto& second = engine::Runtime::Instance().activeScene().CreateObject("Tweener copy");
  second.AddComponent<Tweening::Core::TweenerControler>();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  ASSERT_NE(Tweening::Core::TweenerControler::Instance(), nullptr);
  EXPECT_EQ(Tweening::Core::TweenerControler::ticker(), manager.GameTimeTicker()) << "adopted the default";

  auto counted = std::make_shared<Probe>();
  Tween::to(RefOf(counted), 100, OptionList{{"amount", 100.0}, {"useFrames", true}, {"ease", Linear()}});
  engine::Runtime::Instance().Frame(0.02);  // starts the behaviours
  // Taken as a baseline, so the check does not depend on how many passes the starting frame made.
  const double afterStart = counted->amount;
  engine::Runtime::Instance().Frame(0.04);  // two physics steps, no service call
  EXPECT_DOUBLE_EQ(counted->amount, afterStart + 2);
}

}  // namespace
