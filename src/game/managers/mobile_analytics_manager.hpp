#pragma once
// The analytics service the registry creates for AnalyticsManager: every
// report becomes an event of the analytics back end (platform::Analytics),
// some preceded by a parameterless event whose name carries the level
// ("level_completed_labFase03"). Common values are read at the moment of
// the report: the world last chosen (preference "World", default 1), the
// current scene's name and the game time since it loaded.

#include "game/managers/analytics_manager.hpp"

namespace Assets::Scripts::Managers {

class MobileAnalyticsManager : public AnalyticsManager {
 public:
  void NotifyDataSchemeMigration(const std::string& versionFrom) override;
  void NotifyInvalidDtaaScheme() override;
  void NotifyRewardCollected(int reward) override;
  void NotifyRatingRequested(Model::RateUsResult result) override;
  void NotifyLevelCompleted(const Model::ScoreInfo& score, bool firstCandy, bool secondCandy,
                            bool thirdCandy) override;
  void NotifyPuzzleCompleted(float puzzleTime, float sectionId) override;
  void NotifyCandyCollected(int candyId, const std::string& collectedBy) override;
  void NotifyReturnToMainMenu(const std::string& source) override;
  void NotifyCheckpointRestored(const std::string& source, float checkpointTime) override;
  void NotifyLevelReloaded(const std::string& source) override;
};

}  // namespace Assets::Scripts::Managers
