#pragma once
// The analytics service, looked up under this type. This base reports
// nothing; the registry creates a MobileAnalyticsManager for it, which
// sends every report to the analytics back end. Callers report at the
// moment a thing happens; nothing is queued or kept.

#include <string>

#include "game/managers/i_manager.hpp"
#include "game/model/rate_us_result.hpp"
#include "game/model/score_info.hpp"

namespace Assets::Scripts::Managers {

class AnalyticsManager : public IManager {
 public:
  // Nothing to set up: the save service reports through this service
  // during its own Init, before this one's turn.
  void Init() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
  void FixedUpdate() override {}

  // The save document was converted from an older version's.
  virtual void NotifyDataSchemeMigration(const std::string& versionFrom) { (void)versionFrom; }
  // The stored save document could not be read.
  virtual void NotifyInvalidDtaaScheme() {}
  // A rewarded video paid `reward` grams of sugar.
  virtual void NotifyRewardCollected(int reward) { (void)reward; }
  virtual void NotifyRatingRequested(Model::RateUsResult result) { (void)result; }
  // The end of a level: the recorded score, and whether candies 0, 1 and 2
  // were collected.
  virtual void NotifyLevelCompleted(const Model::ScoreInfo& score, bool firstCandy, bool secondCandy,
                                    bool thirdCandy) {
    (void)score, (void)firstCandy, (void)secondCandy, (void)thirdCandy;
  }
  // A section's puzzle solved, `puzzleTime` seconds after the last
  // checkpoint.
  virtual void NotifyPuzzleCompleted(float puzzleTime, float sectionId) { (void)puzzleTime, (void)sectionId; }
  virtual void NotifyCandyCollected(int candyId, const std::string& collectedBy) {
    (void)candyId, (void)collectedBy;
  }
  virtual void NotifyReturnToMainMenu(const std::string& source) { (void)source; }
  virtual void NotifyCheckpointRestored(const std::string& source, float checkpointTime) {
    (void)source, (void)checkpointTime;
  }
  virtual void NotifyLevelReloaded(const std::string& source) { (void)source; }
};

}  // namespace Assets::Scripts::Managers
