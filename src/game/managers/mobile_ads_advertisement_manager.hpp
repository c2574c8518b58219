#pragma once
// The advert service the registry creates for AdvertisementManager: keeps
// one interstitial and the rewarded video loaded at all times (loaded at
// start, again after each show, and again 30 s of game time after a failed
// load), shows the interstitial at a level start unless the rate-us prompt
// takes that chance, and shows the rewarded video on request.
//
// The advertising service answers on a thread of its own. Its answers are
// handed to the main thread (engine::MainThreadDispatcher, drained once per
// frame) before they touch this service or raise its events; a failed load
// is logged where it arrives.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "platform/ads/ad_request.hpp"
#include "platform/callback_list.hpp"

namespace platform {
class InterstitialAd;
class RewardedVideoAd;
}  // namespace platform

namespace Assets::Scripts::Managers {

class RateUsManager;

class MobileAdsAdvertisementManager : public AdvertisementManager {
 public:
  // Unit ids of the advertising account (settings of the build).
  static constexpr const char* RewardedId = "tdq-rewarded-video";
  static constexpr const char* InterstitialId = "tdq-interstitial";
  // Seconds of game time before a failed load is tried again.
  static constexpr double RetryDelay = 30.0;

  MobileAdsAdvertisementManager();
  ~MobileAdsAdvertisementManager() override;
  MobileAdsAdvertisementManager(const MobileAdsAdvertisementManager&) = delete;
  MobileAdsAdvertisementManager& operator=(const MobileAdsAdvertisementManager&) = delete;

  bool isRewardedVideoLoaded() const override;
  void Init() override;
  void RequestStartLevelVideo() override;
  void RequestRewardedVideo() override;

  // A fresh request naming the build's test devices.
  static platform::AdRequest NewRequest();

 private:
  // Runs `work` on the main thread at the next drain, unless the service
  // that `guard` watches is gone by then. Safe from any thread.
  static void PostToMainThread(std::weak_ptr<int> guard, std::function<void()> work);
  void LoadInterstitial();
  void LoadRewardedVideo();
  // Waits RetryDelay seconds of game time on the registry's host, then
  // runs `load` (unless this service is gone).
  void StartRetry(void (MobileAdsAdvertisementManager::*load)());

  std::shared_ptr<platform::InterstitialAd> interstitial;
  platform::RewardedVideoAd* rewardedVideo = nullptr;  // the service's own, not owned
  RateUsManager* rateUs = nullptr;                     // a registry service, not owned

  // Whatever arrives from the advertising service reaches this service
  // only while `alive` lives (it dies with the service).
  platform::CallbackToken interstitialClosedToken = 0, interstitialFailedToken = 0;
  std::shared_ptr<int> alive;
};

}  // namespace Assets::Scripts::Managers
