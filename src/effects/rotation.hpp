#pragma once
// Rotation: turns its object steadily, `Speed` turns per second about each
// axis (world angles, game time), while active.

#include "effects/effect_behaviour.hpp"
#include "engine/core/math.hpp"

class Rotation : public EffectBehaviour {
 public:
  engine::Vector3 Speed{};

  void OnFrame() override;
};
