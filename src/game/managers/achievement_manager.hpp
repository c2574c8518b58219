#pragma once
// Signs in to the game services silently at start and, after every
// recorded level score, reports the world-completion and candy-total
// achievements from the whole saved progress (so progress made while signed
// out is caught up at the next score). The level trackers report through
// TrackAchievement.

#include <array>
#include <string>

#include "game/managers/i_manager.hpp"
#include "game/model/score_info.hpp"

namespace Assets::Scripts::Managers {

class SaveManager;

class AchievementManager : public IManager {
 public:
  // The platform's ids for this game (settings of the build).
  struct WorldAchievement {
    const char* prefix;
    const char* id;
  };
  static constexpr std::array<WorldAchievement, 3> WorldAchievements{{
      {"lab", "achievement_world_lab_complete"},
      {"esgoto", "achievement_world_esgoto_complete"},
      {"aero", "achievement_world_aero_complete"},
  }};
  // Each tier counts towards its target once the total passes the target
  // of the tier before it.
  struct CandyTier {
    const char* id;
    int target;
  };
  static constexpr std::array<CandyTier, 6> CandyTiers{{
      {"achievement_candy_tier_1", 1000},
      {"achievement_candy_tier_2", 4000},
      {"achievement_candy_tier_3", 6000},
      {"achievement_candy_tier_4", 8000},
      {"achievement_candy_tier_5", 10000},
      {"achievement_candy_tier_6", 12200},
  }};

  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  void OnScoreSet(const std::string& levelName, const Model::ScoreInfo& score);
  // One report of a level tracker's achievement.
  void TrackAchievement(const std::string& id);

 private:
  void TrackWorldAchievements();
  void TrackCandyAchievements();

  SaveManager* saveManager = nullptr;  // a registry service, not owned
};

}  // namespace Assets::Scripts::Managers
