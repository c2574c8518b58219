// The rewarded video: its events always run on the main thread, a video
// closed early pays nothing, every close loads the next one, and a service
// freed while answers are in flight is not reached by them.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "game/managers/mobile_ads_advertisement_manager.hpp"
#include "platform_services_fixture.hpp"

namespace {

using namespace Assets::Scripts::Managers;
using tdq_test::PlatformServicesTest;

// Interstitial loads are recorded in the same list, so the prefix names both the kind and the
// unit. This is a free function outside the fixture and reads the service through its instance.
int RewardedLoads() {
  int n = 0;
  for (const auto& line : platform::Ads::Instance().Requests().Lines())
    n += line.starts_with("RewardedVideo.Load unit=tdq-rewarded-video") ? 1 : 0;
  return n;
}

TEST_F(PlatformServicesTest, AWatchedVideoPaysItsRewardOnTheMainThreadAndTheNextOneLoads) {
  ads().ScriptNextShow(platform::AdKind::RewardedVideo, {true, "Sugar", 750});
  Start();
  auto& adverts = Managers::Get<AdvertisementManager>();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::pair<std::string, int>> rewards;
  int loaded = 0;
  // Once false it stays false, so a single call on another thread is enough to fail the test at
  // the end.
  bool allOnMain = true;
  adverts.LoadedRewardedVideo.Subscribe([&] {
    ++loaded;
    allOnMain = allOnMain && std::this_thread::get_id() == main;
  });
  adverts.RewardCollected.Subscribe([&](const std::string& type, int amount) {
    rewards.emplace_back(type, amount);
    allOnMain = allOnMain && std::this_thread::get_id() == main;
  });

  // Waits until the service has finished its work without running a frame. The load's answer is
  // then queued but not yet delivered, which is the state the next check needs.
  ads().WaitIdle();
  EXPECT_EQ(loaded, 0) << "the answer waits for the main thread";
  Pump();
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(adverts.isRewardedVideoLoaded());

  adverts.RequestRewardedVideo();
  Pump(3);
  EXPECT_EQ(rewards, (std::vector<std::pair<std::string, int>>{{"Sugar", 750}}));
  // One load at the start and one after the video was closed.
  EXPECT_EQ(RewardedLoads(), 2);
  EXPECT_EQ(loaded, 2);
  EXPECT_TRUE(allOnMain);
}

TEST_F(PlatformServicesTest, AVideoClosedBeforeTheEndPaysNothingAndTheNextOneLoads) {
  // The scripted 500 must not be paid, because false means the video was not watched to the end.
  ads().ScriptNextShow(platform::AdKind::RewardedVideo, {false, "Sugar", 500});
  Start();
  auto& adverts = Managers::Get<AdvertisementManager>();
  int rewards = 0;
  adverts.RewardCollected.Subscribe([&](const std::string&, int) { ++rewards; });
  Pump();
  adverts.RequestRewardedVideo();
  Pump(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(RewardedLoads(), 2);
}

TEST_F(PlatformServicesTest, AskingForAVideoThatIsNotLoadedDoesNothingAndAFailedLoadIsRetried) {
  ads().ScriptNextLoad(platform::AdKind::RewardedVideo, {false, "Network error"});
  engine::log::Capture log;
  Start();
  auto& adverts = Managers::Get<AdvertisementManager>();
  Pump();
  EXPECT_TRUE(log.Contains("Failed to load rewarded video with the following message: Network error"));
  EXPECT_FALSE(adverts.isRewardedVideoLoaded());
  adverts.RequestRewardedVideo();
  EXPECT_FALSE(ads().Requests().Contains("RewardedVideo.Show"));
  // At 60 frames to a second of game time this is about 30.2 s, just past the 30 s wait before a
  // retry.
  Pump(1810);
  EXPECT_EQ(RewardedLoads(), 2);
  EXPECT_TRUE(adverts.isRewardedVideoLoaded());
}

TEST_F(PlatformServicesTest, AnswersArrivingAfterTheServiceWasFreedAreDropped) {
  Start();
  Pump();
  int rewards = 0;
  Managers::Get<AdvertisementManager>().RewardCollected.Subscribe([&](const std::string&, int) { ++rewards; });
  Managers::Get<AdvertisementManager>().RequestRewardedVideo();
  // The reward is on its way to the main thread when the service goes.
  ads().WaitIdle();
  // The order matters: WaitIdle() has let the answer be queued, the service is freed here, and the
  // Pump() after it runs the queue with nobody left to receive it.
  Managers::ResetForTests();
  Pump(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(RewardedLoads(), 1) << "the freed service starts no new load";
}

}  // namespace
