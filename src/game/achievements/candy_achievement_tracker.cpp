/*
 * Listens to the state event of the trackable on its object and reports at the first non-zero
 * state. The destroy hook ends the subscription, whose handler holds a raw pointer to this
 * tracker.
 */
#include "game/achievements/candy_achievement_tracker.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace Assets::Scripts::Achievements {

void CandyAchievementTracker::OnStarted() {
  // The Ref is made from a component, so the interface is cast across first; null stays null.
  auto* candy = dynamic_cast<engine::Component*>(gameObject().GetComponent<Core::ITrackable>());
  if (candy == nullptr) {
    engine::log::Warning("CandyAchievementTracker on '{}' has no candy on its object; it reports nothing",
                         gameObject().Path());
    return;
  }
  trackable = engine::RefTo(*candy).As<Core::ITrackable>();
  token = trackable->StateChanged().Subscribe([this](Core::ITrackable&, std::int32_t newState) {
    if (hasInteracted || newState == 0) return;
    // Set before Report, so a state change raised during the report cannot report twice.
    hasInteracted = true;
    Report();
  });
}

void CandyAchievementTracker::OnDestroyed() {
  if (Core::ITrackable* candy = trackable.get()) candy->StateChanged().Unsubscribe(token);
  trackable.reset();
}

}  // namespace Assets::Scripts::Achievements
