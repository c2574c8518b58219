#include "game/managers/advertisement_manager.hpp"

#include <charconv>

#include "engine/core/regex.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"

namespace Assets::Scripts::Managers {
namespace {

const engine::Regex& LevelNamePattern() {
  static const engine::Regex pattern(R"((?<world>lab|esgoto|aero)Fase(?<level>\d{2}))");
  return pattern;
}

}  // namespace

void AdvertisementManager::Init() {
  // The level loader lives in the registry as long as this service does, so
  // the subscription is never taken back.
  Managers::Get<LevelManager>().BeforeLoadLevel.Subscribe(
      [this](const std::string& previous, const std::string& next) { OnLevelUnloaded(previous, next); });
}

void AdvertisementManager::OnLevelUnloaded(const std::string& previousLevel, const std::string& nextLevel) {
  if (nextLevel == LevelManager::LevelSelector || nextLevel == previousLevel) return;
  engine::Regex::Match match = LevelNamePattern().Search(nextLevel);
  if (!match.success) return;
  std::string levelText = match.Group("level").value_or("0");
  std::string world = match.Group("world").value_or("");
  int level = 0;
  std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
  // The first three levels of the first world never show an advert.
  if (level > 3 || world != "lab") RequestStartLevelVideo();
}

void AdvertisementManager::OnCollectedReward(const std::string& rewardType, int amount) {
  // A watched video is never lost: with no meter to take the reward (the
  // player left the menu while the video played), it goes into the save.
  if (RewardCollected.empty()) {
    PayReward(amount);
    return;
  }
  RewardCollected.Invoke(rewardType, amount);
}

void AdvertisementManager::PayReward(int amount) {
  if (amount <= 0) return;
  SaveManager& save = Managers::Get<SaveManager>();
  if (!save.StoreSugar(amount)) return;
  // Paid for with the player's time: written now, not at the next pause.
  save.Flush();
  Managers::Get<AnalyticsManager>().NotifyRewardCollected(amount);
}

void AdvertisementManager::OnRewardedVideoLoaded() {
  if (!LoadedRewardedVideo.empty()) LoadedRewardedVideo.Invoke();
}

}  // namespace Assets::Scripts::Managers
