#pragma once
// Small look-ups the switch variants share: a named child (logged when
// missing) and the facing a character takes at an interaction point.

#include <string_view>

#include "engine/core/ref.hpp"

namespace engine {
class Transform;
}

struct SwitchParts {
  SwitchParts() = delete;

  // The direct child (or path) of `root`; null, logged, when missing.
  static engine::Ref<engine::Transform> Child(engine::Transform& root, std::string_view path);
  // The sign of the switch's x scale times the sign of the point's x scale;
  // without a point, the switch's own sign.
  static float Facing(const engine::Transform& self, const engine::Transform* point);
};
