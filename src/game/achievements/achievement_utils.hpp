#pragma once
// Every achievement report goes through here. Nothing is reported while the
// player is signed out, and nothing is queued for later: the reports that
// matter read the whole saved progress, so they catch up at the next one.

#include <string>

namespace Assets::Scripts::Achievements {

class AchievementUtils {
 public:
  static bool IsAuthenticated();
  static void UnlockAchievement(const std::string& id);
  // One step of an incremental achievement (unlocking it with its last
  // step); a plain achievement is unlocked.
  static void IncrementOrUnlockAchievement(const std::string& id);
  // Progress as a share of `total`, on an achievement of 100 steps. Only
  // whole percents above the recorded ones are sent; a partial one only
  // when `reportPartial`.
  static void TrackPercentAchievement(const std::string& id, int current, int total, bool reportPartial);
  static void TrackIncrementalAchievement(const std::string& id, int current, bool reportPartial);
  static void TrackAchievement(const std::string& id, float current, float unlockValue);
  static void OpenAchievementsUI();
};

}  // namespace Assets::Scripts::Achievements
