#pragma once
// "This object must be in this state": level data names a mechanism (Target)
// and the integer state its trackable component must have. Triggers and
// ladders test lists of them.

#include <cstdint>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/core/i_trackable.hpp"

namespace Assets::Scripts::Core {

struct LevelConstraint {
  engine::Ref<engine::Transform> Target;
  std::int32_t State = 0;

  // The first component of Target's object, in component order, that is an
  // ITrackable; looked up on first use and kept while it lives. Null when
  // Target is gone or carries none (a level-data fault, logged once).
  ITrackable* TrackableTarget() const;

  // True when Target's trackable is in State. A constraint without a
  // trackable target never holds.
  bool IsValid() const;

 private:
  mutable engine::Ref<ITrackable> trackable_;
  mutable bool reportedMissing_ = false;
};

}  // namespace Assets::Scripts::Core
