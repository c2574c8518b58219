#pragma once
// PositionLocker: keeps the locked axes of its object's local position where
// they were, so that it follows its parent but cannot move within it.
// Re-parenting it re-anchors it where it is.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Transform;
}

class PositionLocker : public engine::Behaviour {
 public:
  bool LockX = true, LockY = true, LockZ = true;
  engine::Ref<engine::Transform> lastParent;
  engine::Vector3 originalPosition{}, pos{};

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
};
