/*
 * Describes the achievement behaviours to the type registry, each under a text name and with its
 * base class, so that scene data can create them.
 */
#include "game/achievements/achievement_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/achievements/achievement_button.hpp"
#include "game/achievements/achievement_tracker_base.hpp"
#include "game/achievements/candy_achievement_tracker.hpp"
#include "game/achievements/interact_achievement_tracker.hpp"
#include "game/achievements/jump_achievement_tracker.hpp"

namespace Assets::Scripts::Achievements {

void RegisterAchievementTypes(engine::TypeRegistry& registry) {
  // Registered ahead of the three trackers that name it as their base. AchievementID is bound only
  // here; the trackers inherit the member and add no field of their own.
  engine::Register<AchievementTrackerBase, engine::Behaviour>(registry, "AchievementTrackerBase")
      .Field("AchievementID", &AchievementTrackerBase::AchievementID);
  engine::Register<CandyAchievementTracker, AchievementTrackerBase>(registry, "CandyAchievementTracker");
  engine::Register<InteractAchievementTracker, AchievementTrackerBase>(registry, "InteractAchievementTracker");
  engine::Register<JumpAchievementTracker, AchievementTrackerBase>(registry, "JumpAchievementTracker");
  engine::Register<AchievementButton, engine::Behaviour>(registry, "AchievementButton");
}

}  // namespace Assets::Scripts::Achievements
