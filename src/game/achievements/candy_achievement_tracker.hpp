#pragma once
// Reports its achievement the first time the candy on its own object is
// collected (its state leaves 0). Once per tracker: a candy given back at a
// checkpoint and collected again does not report twice.

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/achievements/achievement_tracker_base.hpp"
#include "game/core/i_trackable.hpp"

namespace Assets::Scripts::Achievements {

class CandyAchievementTracker : public AchievementTrackerBase {
 public:
  void OnStarted() override;
  void OnDestroyed() override;
  bool HasInteracted() const { return hasInteracted; }

 private:
  engine::Ref<Core::ITrackable> trackable;
  engine::EventToken token{};
  bool hasInteracted = false;
};

}  // namespace Assets::Scripts::Achievements
