// The advert at the start of a level: which level starts ask for it, the
// rate-us prompt's first chance, and the interstitial kept loaded (again
// after it was shown, and 30 s of game time after a failed load).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/mobile_ads_advertisement_manager.hpp"
#include "platform_services_fixture.hpp"

namespace {

using namespace Assets::Scripts::Managers;
using tdq_test::PlatformServicesTest;

class CountingAdverts : public AdvertisementManager {
 public:
  explicit CountingAdverts(int& calls) : calls_(calls) {}
  void RequestStartLevelVideo() override { ++calls_; }

 private:
  int& calls_;
};

struct LevelStart {
  const char* previous;
  const char* next;
  bool asks;
};

TEST_F(PlatformServicesTest, OnlyLevelStartsPastTheFirstThreeOfTheFirstWorldAskForAnAdvert) {
  int calls = 0;
  beforeStart = [&] {
    Managers::SetFactoryForTests<AdvertisementManager>([&] { return std::make_unique<CountingAdverts>(calls); });
  };
  Start();
  const LevelStart cases[] = {
      {"SeletorFasesMundial", "labFase03", false},
      {"SeletorFasesMundial", "labFase04", true},
      {"labFase09", "labFase10", true},
      {"SeletorFasesMundial", "esgotoFase01", true},
      {"SeletorFasesMundial", "aeroFase01", true},
      {"aeroFase02", "aeroFase02", false},                    // a reload from the pause menu
      {"labFase05", "SeletorFasesMundial", false},            // back to the selector
      {"SeletorFasesMundial", "credits", false},              // no world prefix
      {"SeletorFasesMundial", "bonus_esgotoFase02_b", true},  // found anywhere in the name
      {"SeletorFasesMundial", "labFase4", false},             // two digits are needed
  };
  for (const LevelStart& c : cases) {
    calls = 0;
    // Through the level loader's event, as a real load announces it.
    Managers::Get<LevelManager>().BeforeLoadLevel.Invoke(c.previous, c.next);
    EXPECT_EQ(calls, c.asks ? 1 : 0) << c.previous << " -> " << c.next;
  }
}

TEST_F(PlatformServicesTest, ALevelStartShowsTheLoadedInterstitialAndLoadsTheNextOne) {
  Start();
  Pump();
  ASSERT_TRUE(ads().Requests().Contains("Interstitial.Load unit=tdq-interstitial test_devices=1"));
  auto& adverts = Managers::Get<AdvertisementManager>();
  adverts.OnLevelUnloaded("SeletorFasesMundial", "labFase04");
  EXPECT_TRUE(ads().Requests().Contains("Interstitial.Show unit=tdq-interstitial"));
  Pump(2);
  int loads = 0;
  for (const auto& line : ads().Requests().Lines()) loads += line.starts_with("Interstitial.Load") ? 1 : 0;
  EXPECT_EQ(loads, 2) << "loaded at start and again once closed";
}

TEST_F(PlatformServicesTest, ALevelStartWithoutALoadedInterstitialShowsNothingAndTheLoadIsRetriedIn30GameSeconds) {
  ads().ScriptNextLoad(platform::AdKind::Interstitial, {false, "No fill"});
  ads().ScriptNextLoad(platform::AdKind::Interstitial, {false, "Timeout"});
  engine::log::Capture log;
  Start();
  Pump();
  EXPECT_TRUE(log.Contains("Failed to load interstitial with the following message: No fill"));
  Managers::Get<AdvertisementManager>().OnLevelUnloaded("SeletorFasesMundial", "esgotoFase03");
  EXPECT_FALSE(ads().Requests().Contains("Interstitial.Show"));

  auto loads = [] {
    int n = 0;
    for (const auto& line : ads().Requests().Lines()) n += line.starts_with("Interstitial.Load") ? 1 : 0;
    return n;
  };
  // Game time stands still at time scale 0: no retry however long it waits.
  engine::Time::SetTimeScale(0);
  Pump(2400);
  EXPECT_EQ(loads(), 1);
  engine::Time::SetTimeScale(1);
  Pump(1700);
  EXPECT_EQ(loads(), 1) << "not before 30 s";
  Pump(200);
  EXPECT_EQ(loads(), 2);
  // The retry failed too: the next wait starts, with no limit.
  EXPECT_TRUE(log.Contains("Failed to load interstitial with the following message: Timeout"));
  Pump(1900);
  EXPECT_EQ(loads(), 3);
  Managers::Get<AdvertisementManager>().OnLevelUnloaded("SeletorFasesMundial", "esgotoFase03");
  EXPECT_TRUE(ads().Requests().Contains("Interstitial.Show unit=tdq-interstitial"));
}

TEST_F(PlatformServicesTest, WhenTheRatePromptTakesTheLevelStartNoInterstitialShowsEvenWithoutAPanel) {
  // A player who started the game five times, a week ago.
  engine::text::DateTime weekAgo = now;
  weekAgo.ticks -= 7 * kTicksPerDay;
  prefs().SetString(RateUsManager::Keys::LastRequest, std::to_string(weekAgo.ToBinary()));
  prefs().SetInt(RateUsManager::Keys::OpenCount, 4);
  Start();
  Pump();
  Managers::Get<AdvertisementManager>().OnLevelUnloaded("SeletorFasesMundial", "labFase05");
  Pump(2);
  EXPECT_FALSE(ads().Requests().Contains("Interstitial.Show"));
  // The scene had no panel: nothing stored, the next level start may ask again.
  EXPECT_FALSE(prefs().HasKey(RateUsManager::Keys::WasRequestedToRateUs));
}

}  // namespace
