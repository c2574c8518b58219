/*
 * Runs interstitials and rewarded videos through load, show and close, with scripts deciding how
 * the next load or show turns out. Adverts report through callbacks on a worker thread, so a test
 * starts an operation, calls WaitIdle and only then reads what the callbacks recorded. With no
 * presenter set, a shown advert closes by itself; with one, it stays open until the presenter's
 * close function is called. Work meant for the main thread has to be queued by the callback and
 * runs when the dispatcher is drained.
 */
#include "platform/ads/ads.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service_fixture.hpp"

namespace platform {
namespace {

// What the callbacks saw, and on which threads.
struct Seen {
  // Guards both lists while callbacks add to them from the worker. The tests read them without the
  // lock, which works because they call WaitIdle first.
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  // Records the call and its thread under one lock, so the two lists stay the same length and in
  // the same order.
  void Add(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
    threads.push_back(std::this_thread::get_id());
  }
};

class AdsTest : public ServiceTest {
 protected:
  Ads& ads = Ads::Instance();
  Seen seen;

  void Watch(InterstitialAd& ad) {
    ad.OnAdLoaded += [this] { seen.Add("loaded"); };
    ad.OnAdFailedToLoad += [this](std::string m) { seen.Add("failed: " + m); };
    ad.OnAdClosed += [this] { seen.Add("closed"); };
  }
  void Watch(RewardedVideoAd& ad) {
    ad.OnAdLoaded += [this] { seen.Add("loaded"); };
    ad.OnAdFailedToLoad += [this](std::string m) { seen.Add("failed: " + m); };
    ad.OnAdClosed += [this] { seen.Add("closed"); };
    ad.OnAdRewarded += [this](std::string type, int amount) { seen.Add(type + " " + std::to_string(amount)); };
  }
  // Passes on an empty list, so it proves something only next to a check that calls were made.
  void ExpectAllOnTheWorker() {
    for (auto t : seen.threads) EXPECT_NE(t, main_thread);
  }
};

TEST_F(AdsTest, AnInterstitialLoadsShowsAndClosesAtOnceHeadless) {
  auto ad = ads.CreateInterstitial("interstitial-unit");
  Watch(*ad);
  // The two devices added here are the test_devices=2 of the recorded request below.
  ad->LoadAd(AdRequest::Builder().AddTestDevice("EMULATOR").AddTestDevice("device-1").Build());
  ads.WaitIdle();
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  // Checked before WaitIdle: Show uses up the loaded advert at once, without waiting for the
  // worker.
  EXPECT_FALSE(ad->IsLoaded());  // shown once; the game loads again on close
  ads.WaitIdle();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"loaded", "closed"}));
  ExpectAllOnTheWorker();
  EXPECT_TRUE(ads.Requests().Contains("Interstitial.Load unit=interstitial-unit test_devices=2"));
  EXPECT_TRUE(ads.Requests().Contains("Interstitial.Show unit=interstitial-unit"));
}

TEST_F(AdsTest, AFailedLoadReportsItsMessageAndShowDoesNothing) {
  // The script holds for one load. The second LoadAd below has none and fills.
  ads.ScriptNextLoad(AdKind::Interstitial, AdLoadScript{.fill = false, .message = "Network error"});
  auto ad = ads.CreateInterstitial("unit");
  Watch(*ad);
  ad->LoadAd(AdRequest());
  ads.WaitIdle();
  EXPECT_FALSE(ad->IsLoaded());
  // With nothing loaded, Show is recorded as such and raises no callback, so the failure stays the
  // one entry.
  ad->Show();
  ads.WaitIdle();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"failed: Network error"}));
  ExpectAllOnTheWorker();
  EXPECT_TRUE(ads.Requests().Contains("(not loaded)"));
  // The next load fills again.
  ad->LoadAd(AdRequest());
  ads.WaitIdle();
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsTest, ARewardedVideoPaysThenCloses) {
  RewardedVideoAd& video = ads.RewardedVideo();
  Watch(video);
  ads.ScriptNextShow(AdKind::RewardedVideo, AdShowScript{.reward_type = "coins", .reward_amount = 250});
  video.LoadAd(AdRequest(), "rewarded-unit");
  ads.WaitIdle();
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  ads.WaitIdle();
  // The reward comes before the close, so a close handler can count on the reward having been
  // reported.
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"loaded", "coins 250", "closed"}));
  ExpectAllOnTheWorker();
  EXPECT_FALSE(video.IsLoaded());
}

TEST_F(AdsTest, AVideoClosedBeforeTheEndPaysNothing) {
  RewardedVideoAd& video = ads.RewardedVideo();
  Watch(video);
  // Leaving early drops the reward but not the close.
  ads.ScriptNextShow(AdKind::RewardedVideo, AdShowScript{.watched_to_end = false});
  video.LoadAd(AdRequest(), "rewarded-unit");
  ads.WaitIdle();
  video.Show();
  ads.WaitIdle();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"loaded", "closed"}));
  video.Show();  // not loaded any more
  ads.WaitIdle();
  EXPECT_EQ(seen.calls.size(), 2u);
}

TEST_F(AdsTest, AWindowPanelClosesTheAdvertWhenThePlayerDoes) {
  // Keeps the close function instead of calling it, which holds the advert on screen until the
  // test decides.
  struct Panel : AdPresenter {
    AdPanel shown;
    std::function<void(bool)> close;
    void Present(const AdPanel& p, std::function<void(bool)> closed) override {
      shown = p;
      close = std::move(closed);
    }
  };
  auto panel = std::make_shared<Panel>();
  ads.SetPresenter(panel);
  RewardedVideoAd& video = ads.RewardedVideo();
  Watch(video);
  video.LoadAd(AdRequest(), "rewarded-unit");
  ads.WaitIdle();
  video.Show();
  ads.WaitIdle();
  EXPECT_EQ(panel->shown.kind, AdKind::RewardedVideo);
  // No show was scripted, so these are the default reward: 500 of Sugar.
  EXPECT_EQ(panel->shown.reward_type, "Sugar");
  EXPECT_EQ(panel->shown.reward_amount, 500);
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"loaded"}));  // still on screen
  ASSERT_TRUE(panel->close);
  // True means watched to the end, so the reward is paid. The call comes from the test's thread,
  // yet the callbacks still arrive on the worker.
  panel->close(true);
  ads.WaitIdle();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"loaded", "Sugar 500", "closed"}));
  ExpectAllOnTheWorker();
}

TEST_F(AdsTest, CallbacksHandedToTheMainThreadRunAtTheNextDrain) {
  RewardedVideoAd& video = ads.RewardedVideo();
  std::vector<std::thread::id> ran;
  video.OnAdRewarded += [&](std::string, int) {
    engine::MainThreadDispatcher::Instance().Enqueue([&] { ran.push_back(std::this_thread::get_id()); });
  };
  video.LoadAd(AdRequest(), "u");
  ads.WaitIdle();
  video.Show();
  ads.WaitIdle();
  // The callback has run by now, but only queued its work; the list fills when the main thread
  // drains the queue.
  EXPECT_TRUE(ran.empty());
  engine::MainThreadDispatcher::Instance().Drain();
  EXPECT_EQ(ran, (std::vector<std::thread::id>{main_thread}));
}

TEST_F(AdsTest, AnInterstitialLetGoOfStillDeliversItsCallbacks) {
  // Declared outside the block so that it outlives the advert, and atomic because the worker
  // increments it. The advert's handle is gone before WaitIdle, yet the load still reports once.
  std::atomic<int> calls{0};
  {
    auto ad = ads.CreateInterstitial("unit");
    ad->OnAdLoaded += [&] { ++calls; };
    ad->LoadAd(AdRequest());
  }
  ads.WaitIdle();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
