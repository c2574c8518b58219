#pragma once
// A test-level stand-in for a moving mechanism: it tweens its object's
// local position back and forth between two points, at a constant speed,
// for as long as it lives. Test levels use it for a moving platform
// without any of the mechanisms' machinery.

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class TweenShuttle : public engine::Behaviour {
 public:
  // Level data: the two local positions and the seconds of one way.
  engine::Vector3 From{};
  engine::Vector3 To{};
  float Duration = 1;

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void Go(bool outward);
};
