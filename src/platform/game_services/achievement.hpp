#pragma once
// An achievement as the game-services platform describes it.

#include <string>
#include <vector>

namespace platform {

// What the platform knows of an achievement before anyone plays: its id,
// whether it counts steps (and how many), whether it starts hidden.
struct AchievementDefinition {
  std::string id;
  std::string name{};
  bool incremental = false;
  int total_steps = 0;
  bool hidden = false;
};

// Its state for this player.
struct Achievement {
  std::string id;
  std::string name;
  bool is_incremental = false;
  int current_steps = 0;
  int total_steps = 0;
  bool is_unlocked = false;
  bool is_revealed = true;
  bool operator==(const Achievement&) const = default;
};

// Shows the platform's achievements screen (a panel over the game, put up by
// the render layer). Without one (headless) the request is only recorded.
class AchievementsPresenter {
 public:
  virtual ~AchievementsPresenter() = default;
  virtual void ShowAchievements(const std::vector<Achievement>& achievements) = 0;
};

}  // namespace platform
