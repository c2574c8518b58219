#pragma once
// RotationLocker: lets its object tilt freely within `Gap` degrees of the z
// angle it had at start and pulls it back by 5 % of its deviation each frame
// beyond that (a hanging sign that swings but never turns over). It works
// whatever `IsActive` says.

#include "effects/effect_behaviour.hpp"

class RotationLocker : public EffectBehaviour {
 public:
  float Gap = 15;
  float originalRotation = 0;

  void OnStarted() override;
  void OnLateFrame() override;
};
