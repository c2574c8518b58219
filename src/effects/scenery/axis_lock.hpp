#pragma once
// The position of a locked object: each locked axis from the anchor, each
// free axis from where the object is now.

#include "engine/core/math.hpp"

namespace scenery {

inline engine::Vector3 LockAxes(engine::Vector3 current, engine::Vector3 anchor, bool x, bool y, bool z) {
  return {x ? anchor.x : current.x, y ? anchor.y : current.y, z ? anchor.z : current.z};
}

}  // namespace scenery
