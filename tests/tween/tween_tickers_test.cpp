// The clocks that drive the tweens: the game-time and UI-time tickers of
// the tween tickers' service, the scene behaviour that ticks in physics
// steps, and the wall-clock ticker whose timer thread hands its ticks to
// the main thread.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/core/time.hpp"
#include "tween/core/game_time_ticker.hpp"
#include "tween/core/net_ticker.hpp"
#include "tween/core/tweener_controler.hpp"
#include "tween/core/ui_time_ticker.hpp"
#include "tween/easing/linear.hpp"
#include "tween/tweener_manager.hpp"
#include "tween_test_support.hpp"

namespace tween_test {
namespace {

using Assets::Scripts::Managers::TweenerManager;
using engine::Value;
using Tweening::OptionList;
using Tweening::Tween;

Value Linear() { return Value::Box(Tweening::Easing::Linear::ease()); }

// Starts like the game: no default ticker until the service's Init.
class TickerTest : public ::testing::Test {
 protected:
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
    engine::Runtime::Instance().Frame(realDelta);
    manager.FixedUpdate();
  }
  TweenerManager manager;
};

TEST_F(TickerTest, WithTheServiceFirstTheFirstTweenRunsOnItsGameTimeTicker) {
  manager.Init();
  EXPECT_EQ(Tween::defaultTicker(), manager.GameTimeTicker());
  auto p = std::make_shared<Probe>();
  auto tween = Tween::to(RefOf(p), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}});
  EXPECT_EQ(tween->ticker(), manager.GameTimeTicker());
  Frame(0.25);
  EXPECT_DOUBLE_EQ(p->amount, 0.25);
}

TEST_F(TickerTest, AtTimeScaleZeroOnlyUiTimeTweensMoveAndTheyEndOneFrameLate) {
  manager.Init();
  auto game = std::make_shared<Probe>();
  auto ui = std::make_shared<Probe>();
  auto gameTween = Tween::to(RefOf(game), 1, OptionList{{"amount", 1.0}});
  auto uiTween = Tween::Create(RefOf(ui), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}}, manager.UiTimeTicker());
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 16; ++i) Frame(1.0 / 16);  // a second of real time
  EXPECT_EQ(manager.UiTimeTicker()->Ticks(), 1.0);
  EXPECT_DOUBLE_EQ(ui->amount, 15.0 / 16) << "rendered with the UI time of the frame before";
  EXPECT_FALSE(uiTween->gc());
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

class UiClock : public TickerTest, public ::testing::WithParamInterface<UiClockCase> {};

TEST_P(UiClock, AdvancesByTheUiFrameTime) {
  const UiClockCase& c = GetParam();
  manager.Init();
  engine::Time::SetTimeScale(c.timeScale);
  Frame(c.realDelta);
  EXPECT_DOUBLE_EQ(manager.UiTimeTicker()->Ticks(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UiClock,
                         ::testing::Values(UiClockCase{"PausedLongFrameIsCapped", 0, 0.5, 1.0 / 15},
                                           UiClockCase{"PausedShortFrameIsRealTime", 0, 0.05, 0.05},
                                           UiClockCase{"NormalSpeed", 1, 0.1, 0.1},
                                           UiClockCase{"DoubleSpeedIsStillRealTime", 2, 0.1, 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickerTest, TheUiClockKeepsAdvancingAfterDaysOfPlay) {
  manager.Init();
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
  Tween::to(RefOf(bad), 1, OptionList{{"pos", "far away"}});
  Tween::Create(RefOf(good), 1, OptionList{{"amount", 1.0}, {"ease", Linear()}}, manager.UiTimeTicker());
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 3; ++i) Frame(0.05);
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
  Tween::to(RefOf(counted), 100, OptionList{{"amount", 100.0}, {"useFrames", true}, {"ease", Linear()}});
  Frame(0.1);
  EXPECT_DOUBLE_EQ(counted->amount, 1.0);
}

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
  const double afterStart = counted->amount;
  engine::Runtime::Instance().Frame(0.04);  // two physics steps, no service call
  EXPECT_DOUBLE_EQ(counted->amount, afterStart + 2);
}

TEST_F(TickerTest, ATweenerControlerAloneMakesItsOwnDefaultTicker) {
  auto& g = engine::Runtime::Instance().activeScene().CreateObject("Tweener");
  g.AddComponent<Tweening::Core::TweenerControler>();
  auto made = Tweening::Core::TweenerControler::ticker();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Tween::defaultTicker(), made);
}

TEST(NetTicker, RaisesItsTicksOnTheThreadThatDrainsTheDispatcher) {
  engine::Runtime::Reset();
  auto& dispatcher = engine::MainThreadDispatcher::Instance();
  std::vector<std::thread::id> seen;
  {
    Tweening::Core::NetTicker ticker;
    ticker.Tick.Subscribe([&](double t) {
      seen.push_back(std::this_thread::get_id());
      EXPECT_GE(t, 0.0);
    });
    // The timer posts its first tick at once; wait for it to arrive.
    for (int i = 0; i < 500 && dispatcher.Pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(dispatcher.Pending(), 0u);
    EXPECT_TRUE(seen.empty()) << "nothing runs on the timer thread";
    dispatcher.Drain();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::this_thread::get_id());
  }
  // A tick posted by a ticker that is gone finds nobody.
  {
    Tweening::Core::NetTicker ticker;
    ticker.Tick.Subscribe([&](double) { seen.push_back(std::this_thread::get_id()); });
    for (int i = 0; i < 500 && dispatcher.Pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  dispatcher.Drain();
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace tween_test
