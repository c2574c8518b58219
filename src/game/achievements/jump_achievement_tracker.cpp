/*
 * Asks the installed finder for the jumping component and its event, then reports at each jump
 * until destroyed. The finder is read once, in OnStarted, so it must be installed before then.
 */
#include "game/achievements/jump_achievement_tracker.hpp"

#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace Assets::Scripts::Achievements {
namespace {

JumpAchievementTracker::JumpEventFinder& Finder() {
  static JumpAchievementTracker::JumpEventFinder finder;
  return finder;
}

}  // namespace

void JumpAchievementTracker::SetJumpEventFinder(JumpEventFinder finder) { Finder() = std::move(finder); }

void JumpAchievementTracker::OnStarted() {
  // Calling an empty std::function would throw, so a missing finder becomes an empty JumpSource
  // and ends in the warning.
  JumpSource found = Finder() ? Finder()(gameObject()) : JumpSource{};
  if (found.owner == nullptr || found.jumped == nullptr) {
    engine::log::Warning("JumpAchievementTracker on '{}' has no jumping character on its object; it reports nothing",
                         gameObject().Path());
    return;
  }
  source = engine::RefTo(*found.owner);
  jumped = found.jumped;
  token = jumped->Subscribe([this] { Report(); });
}

void JumpAchievementTracker::OnDestroyed() {
  // The event pointer is raw, so the owner is checked before it is used.
  if (source.get() != nullptr && jumped != nullptr) jumped->Unsubscribe(token);
  source.reset();
  jumped = nullptr;
}

}  // namespace Assets::Scripts::Achievements
