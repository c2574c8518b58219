/*
 * Passes the tracker's AchievementID to the AchievementManager, which is looked up at each report
 * instead of being kept.
 */
#include "game/achievements/achievement_tracker_base.hpp"

#include "game/managers/achievement_manager.hpp"
#include "game/managers/managers.hpp"

namespace Assets::Scripts::Achievements {

void AchievementTrackerBase::Report() const {
  Managers::Managers::Get<Managers::AchievementManager>().TrackAchievement(AchievementID);
}

}  // namespace Assets::Scripts::Achievements
