#include "game/managers/achievement_manager.hpp"

#include "game/achievements/achievement_utils.hpp"
#include "game/achievements/game_services.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"

namespace Assets::Scripts::Managers {

using Achievements::AchievementUtils;

void AchievementManager::Init() {
  Achievements::GameServices::Setup();
  saveManager = &Managers::Get<SaveManager>();
  // The save service lives in the registry as long as this one does.
  saveManager->ScoreSet.Subscribe(
      [this](const std::string& level, const Model::ScoreInfo& score) { OnScoreSet(level, score); });
}

void AchievementManager::OnScoreSet(const std::string& /*levelName*/, const Model::ScoreInfo& /*score*/) {
  TrackWorldAchievements();
  TrackCandyAchievements();
}

void AchievementManager::TrackAchievement(const std::string& id) { AchievementUtils::IncrementOrUnlockAchievement(id); }

void AchievementManager::TrackWorldAchievements() {
  if (!saveManager) return;
  const LevelManager& levels = Managers::Get<LevelManager>();
  for (const WorldAchievement& world : WorldAchievements) {
    // A world none of whose levels is known (the selector has not listed
    // them yet: a level started on its own) counts as complete to the save
    // service, but nobody completed it.
    if (levels.GetWorldLevels(world.prefix).empty()) continue;
    if (saveManager->IsWorldComplete(world.prefix)) AchievementUtils::UnlockAchievement(world.id);
  }
}

void AchievementManager::TrackCandyAchievements() {
  if (!saveManager) return;
  const int total = saveManager->GetTotalScore();
  if (total <= 0) return;
  int previousTarget = 0;
  for (const CandyTier& tier : CandyTiers) {
    if (total <= previousTarget) break;
    AchievementUtils::TrackPercentAchievement(tier.id, total, tier.target, true);
    previousTarget = tier.target;
  }
}

}  // namespace Assets::Scripts::Managers
