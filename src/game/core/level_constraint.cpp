#include "game/core/level_constraint.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace Assets::Scripts::Core {

ITrackable* LevelConstraint::TrackableTarget() const {
  if (ITrackable* cached = trackable_.get()) return cached;
  engine::Transform* target = Target.get();
  if (target) {
    if (auto* found = target->gameObject().GetComponent<ITrackable>()) {
      trackable_ = engine::RefTo(*found);
      reportedMissing_ = false;
      return found;
    }
  }
  // Level data always names a trackable mechanism; say which one is wrong
  // once, instead of failing every time the condition is tested.
  if (!reportedMissing_) {
    reportedMissing_ = true;
    if (target)
      engine::log::Error("LevelConstraint: '{}' has no trackable component", target->gameObject().Path());
    else
      engine::log::Error("LevelConstraint: the target is missing");
  }
  return nullptr;
}

bool LevelConstraint::IsValid() const {
  ITrackable* trackable = TrackableTarget();
  return trackable != nullptr && trackable->State() == State;
}

}  // namespace Assets::Scripts::Core
