#include "game/managers/mobile_ads_advertisement_manager.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_dispatcher.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/rate_us_manager.hpp"
#include "platform/ads/ads.hpp"

namespace Assets::Scripts::Managers {
namespace {

// Test devices of the build: the emulator and the team's phones.
constexpr const char* kTestDevices[] = {"EMULATOR"};

engine::Routine WaitThen(double seconds, std::weak_ptr<int> alive, std::function<void()> then) {
  co_await engine::WaitSeconds(seconds);
  if (!alive.expired()) then();
}

}  // namespace

MobileAdsAdvertisementManager::MobileAdsAdvertisementManager() : alive(std::make_shared<int>(0)) {}

MobileAdsAdvertisementManager::~MobileAdsAdvertisementManager() {
  alive.reset();
  // The interstitial is ours: its callbacks go with this service. The
  // rewarded video belongs to the advertising service, which may already be
  // gone when the registry is freed at exit; the callbacks left on it are
  // harmless, since they only reach this service through `alive`.
  if (interstitial) {
    interstitial->OnAdClosed.Remove(interstitialClosedToken);
    interstitial->OnAdFailedToLoad.Remove(interstitialFailedToken);
  }
}

platform::AdRequest MobileAdsAdvertisementManager::NewRequest() {
  platform::AdRequest::Builder builder;
  for (const char* device : kTestDevices) builder.AddTestDevice(device);
  return builder.Build();
}

void MobileAdsAdvertisementManager::PostToMainThread(std::weak_ptr<int> guard, std::function<void()> work) {
  engine::MainThreadDispatcher::Instance().Enqueue([guard = std::move(guard), work = std::move(work)] {
    if (!guard.expired()) work();
  });
}

void MobileAdsAdvertisementManager::Init() {
  AdvertisementManager::Init();
  platform::Ads& ads = platform::Ads::Instance();
  // What runs on the advertising service's thread copies the guard and never
  // reads this service's members; only the main-thread part does, once the
  // guard says the service is still there.
  std::weak_ptr<int> guard = alive;

  // Subscribed before the first load: the answer may come before LoadAd
  // returns.
  interstitial = ads.CreateInterstitial(InterstitialId);
  interstitialClosedToken =
      interstitial->OnAdClosed.Add([this, guard] { PostToMainThread(guard, [this] { LoadInterstitial(); }); });
  interstitialFailedToken = interstitial->OnAdFailedToLoad.Add([this, guard](const std::string& message) {
    engine::log::Warning("Failed to load interstitial with the following message: {}", message);
    PostToMainThread(guard, [this] { StartRetry(&MobileAdsAdvertisementManager::LoadInterstitial); });
  });
  LoadInterstitial();

  rewardedVideo = &ads.RewardedVideo();
  rewardedVideo->OnAdRewarded.Add([this, guard](const std::string& type, int amount) {
    PostToMainThread(guard, [this, type, amount] { OnCollectedReward(type, amount); });
  });
  rewardedVideo->OnAdClosed.Add([this, guard] { PostToMainThread(guard, [this] { LoadRewardedVideo(); }); });
  rewardedVideo->OnAdLoaded.Add([this, guard] { PostToMainThread(guard, [this] { OnRewardedVideoLoaded(); }); });
  rewardedVideo->OnAdFailedToLoad.Add([this, guard](const std::string& message) {
    engine::log::Warning("Failed to load rewarded video with the following message: {}", message);
    PostToMainThread(guard, [this] { StartRetry(&MobileAdsAdvertisementManager::LoadRewardedVideo); });
  });
  LoadRewardedVideo();

  rateUs = &Managers::Get<RateUsManager>();
}

void MobileAdsAdvertisementManager::LoadInterstitial() {
  if (interstitial) interstitial->LoadAd(NewRequest());
}

void MobileAdsAdvertisementManager::LoadRewardedVideo() {
  if (rewardedVideo) rewardedVideo->LoadAd(NewRequest(), RewardedId);
}

void MobileAdsAdvertisementManager::StartRetry(void (MobileAdsAdvertisementManager::*load)()) {
  Managers::Coroutine(WaitThen(RetryDelay, alive, [this, load] { (this->*load)(); }));
}

bool MobileAdsAdvertisementManager::isRewardedVideoLoaded() const {
  return rewardedVideo != nullptr && rewardedVideo->IsLoaded();
}

void MobileAdsAdvertisementManager::RequestStartLevelVideo() {
  // The rate-us prompt has the first chance; a level start that shows it
  // shows no advert.
  if (rateUs != nullptr && rateUs->RequestRating()) return;
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void MobileAdsAdvertisementManager::RequestRewardedVideo() {
  if (isRewardedVideoLoaded()) rewardedVideo->Show();
}

}  // namespace Assets::Scripts::Managers
