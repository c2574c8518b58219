/*
 * Finds the interaction dispatcher on its object, subscribes to its success event and reports at
 * the first one. The flag then silences later events, while the subscription itself stays until
 * the destroy hook.
 */
#include "game/achievements/interact_achievement_tracker.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace Assets::Scripts::Achievements {

void InteractAchievementTracker::OnStarted() {
  auto* target = dynamic_cast<engine::Component*>(gameObject().GetComponent<Core::IInteractDispatcher>());
  if (target == nullptr) {
    engine::log::Warning(
        "InteractAchievementTracker on '{}' has no interactive object on its object; it reports nothing",
        gameObject().Path());
    return;
  }
  dispatcher = engine::RefTo(*target).As<Core::IInteractDispatcher>();
  token = dispatcher->InteractionSuccess().Subscribe([this] {
    if (hasInteracted) return;
    hasInteracted = true;
    Report();
  });
}

void InteractAchievementTracker::OnDestroyed() {
  // The handler captures this tracker, so it must be removed while the dispatcher lives on without
  // it. A dispatcher already gone gives null and is skipped.
  if (Core::IInteractDispatcher* target = dispatcher.get()) target->InteractionSuccess().Unsubscribe(token);
  dispatcher.reset();
}

}  // namespace Assets::Scripts::Achievements
