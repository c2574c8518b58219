#pragma once
// The advert service, looked up under this type (the registry creates a
// MobileAdsAdvertisementManager for it). This base holds the events the
// sugar meter listens to and the level-start rule: from the fourth level of
// the first world on (and on every level of the other worlds) a level start
// asks for the start-of-level advert.

#include <string>

#include "engine/core/event.hpp"
#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class AdvertisementManager : public IManager {
 public:
  // Raised on the main thread when a rewarded video has paid its reward.
  // The sugar meter listens and pays it into the save (PayReward); a reward
  // that arrives while no one listens is paid all the same.
  engine::Event<const std::string& /*rewardType*/, int /*amount*/> RewardCollected;
  // Raised on the main thread when a rewarded video has finished loading.
  engine::Event<> LoadedRewardedVideo;

  virtual bool isRewardedVideoLoaded() const { return false; }
  // Subscribes the level-start rule to LevelManager.BeforeLoadLevel.
  void Init() override;
  virtual void RequestStartLevelVideo() {}
  virtual void RequestRewardedVideo() {}

  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  // The level-start rule, run when a level is about to load.
  void OnLevelUnloaded(const std::string& previousLevel, const std::string& nextLevel);

  // Pays a rewarded video's reward (above 0; anything else is ignored) into
  // the save document, writes it at once and reports it.
  static void PayReward(int amount);

 protected:
  void OnCollectedReward(const std::string& rewardType, int amount);
  void OnRewardedVideoLoaded();
};

}  // namespace Assets::Scripts::Managers
