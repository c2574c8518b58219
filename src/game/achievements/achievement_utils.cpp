/*
 * Turns game progress into platform calls. Reporting passes through Reportable, which returns a
 * snapshot of the achievement, or nothing when no report should be made. The step-based methods
 * send the difference between the wanted and the recorded steps, then finish through
 * UnlockAchievement, which asks the platform afresh.
 */
#include "game/achievements/achievement_utils.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/log.hpp"
#include "platform/game_services/game_services_platform.hpp"

namespace Assets::Scripts::Achievements {
namespace {

platform::GameServicesPlatform& Platform() { return platform::GameServicesPlatform::Instance(); }

// The start every report shares: signed in, known to the platform, not
// unlocked yet.
std::optional<platform::Achievement> Reportable(const std::string& id) {
  if (!Platform().IsAuthenticated()) return std::nullopt;
  std::optional<platform::Achievement> achievement = Platform().GetAchievement(id);
  if (!achievement) {
    engine::log::Info("Can't report progress");
    return std::nullopt;
  }
  if (achievement->is_unlocked) return std::nullopt;
  return achievement;
}

}  // namespace

bool AchievementUtils::IsAuthenticated() { return Platform().IsAuthenticated(); }

void AchievementUtils::UnlockAchievement(const std::string& id) {
  if (!Reportable(id)) return;
  Platform().Unlock(id);
}

void AchievementUtils::IncrementOrUnlockAchievement(const std::string& id) {
  std::optional<platform::Achievement> a = Reportable(id);
  if (!a) return;
  if (a->is_incremental) {
    Platform().Increment(id, 1);
    // The snapshot was taken before the Increment, so the new step is added by hand: 8 of 10
    // recorded gives 9 and returns, 9 of 10 gives 10 and goes on to the unlock.
    if (a->current_steps + 1 < a->total_steps) return;
  }
  UnlockAchievement(id);
}

void AchievementUtils::TrackPercentAchievement(const std::string& id, int current, int total, bool reportPartial) {
  std::optional<platform::Achievement> a = Reportable(id);
  if (!a) return;
  if (a->total_steps != 100) {
    engine::log::Error("TrackPercentAchievement can only be used on incremental achievements with 100 steps!");
    return;
  }
  // Done before the progress check, so a call with a current of 0 still reveals the achievement.
  if (!a->is_revealed) Platform().Reveal(id);
  // A total of 0 would divide by zero below.
  if (current == 0 || total <= 0) return;
  // 64-bit so that a large total cannot overflow the product.
  long long percent = static_cast<long long>(std::clamp(current, 0, total)) * 100 / total;
  // The division rounds down: 7 of 30 is 23 percent, so with 20 steps recorded 3 are sent.
  // Progress below the recorded steps gives a negative count and sends nothing.
  long long steps = percent - a->current_steps;
  if (steps >= 1 && (reportPartial || percent >= 100)) {
    Platform().Increment(id, static_cast<int>(steps));
    if (percent == 100) UnlockAchievement(id);
  }
}

void AchievementUtils::TrackIncrementalAchievement(const std::string& id, int current, bool reportPartial) {
  if (current == 0 || !Platform().IsAuthenticated()) return;
  std::optional<platform::Achievement> a = Reportable(id);
  if (!a) return;
  // Progress past the end is cut to the total: 12 on a 10-step achievement with 7 recorded sends 3
  // steps and unlocks.
  int target = std::clamp(current, 0, a->total_steps);
  int steps = target - a->current_steps;
  if (steps > 0 && (reportPartial || target == a->total_steps)) {
    Platform().Increment(id, steps);
    if (target == a->total_steps) UnlockAchievement(id);
  }
}

void AchievementUtils::TrackAchievement(const std::string& id, float current, float unlockValue) {
  if (current >= unlockValue) UnlockAchievement(id);
}

void AchievementUtils::OpenAchievementsUI() { Platform().ShowAchievementsUI(); }

}  // namespace Assets::Scripts::Achievements
