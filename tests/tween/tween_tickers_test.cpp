// The clocks that drive the tweens: the scene behaviour that ticks in
// physics steps when it stands alone, and the wall-clock ticker whose timer
// thread hands its ticks to the main thread. The game-time and UI-time
// tickers are tested with the service that ticks them (tests/game).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/core/main_thread_dispatcher.hpp"
#include "tween/core/net_ticker.hpp"
#include "tween/core/tweener_controler.hpp"
#include "tween_test_support.hpp"

namespace tween_test {
namespace {

using Tweening::Tween;

// Each test starts from a clean tween core and runtime, with no default
// ticker.
class TickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tween::ResetForTests();
    Tweening::Core::TweenerControler::ResetForTests();
    engine::Runtime::Reset();
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
  }
  void TearDown() override {
    Tween::ResetForTests();
    Tweening::Core::TweenerControler::ResetForTests();
    engine::Runtime::Reset();
  }
};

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
