#pragma once
// Reports its achievement at the first successful interaction with the
// interactive object on its own object; once per tracker.

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/achievements/achievement_tracker_base.hpp"
#include "game/core/i_interact_dispatcher.hpp"

namespace Assets::Scripts::Achievements {

class InteractAchievementTracker : public AchievementTrackerBase {
 public:
  void OnStarted() override;
  void OnDestroyed() override;
  bool HasInteracted() const { return hasInteracted; }

 private:
  engine::Ref<Core::IInteractDispatcher> dispatcher;
  engine::EventToken token{};
  bool hasInteracted = false;
};

}  // namespace Assets::Scripts::Achievements
