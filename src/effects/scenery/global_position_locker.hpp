#pragma once
// GlobalPositionLocker: keeps the locked axes of its object's world position
// where they were when it was created or last enabled, whatever its parents
// do.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class GlobalPositionLocker : public engine::Behaviour {
 public:
  bool LockX = false, LockY = false, LockZ = false;
  engine::Vector3 originalPosition{}, pos{};

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
};
