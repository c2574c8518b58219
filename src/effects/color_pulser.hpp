#pragma once
// ColorPulser: blends its sprite's colour between the colour it had at start
// and `PulseColor`, `Speed` times a second, on game time. While inactive the
// sprite keeps the colour it last had.

#include "effects/effect_behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"

class ColorPulser : public EffectBehaviour {
 public:
  float Speed = 0;
  engine::Color PulseColor = engine::Color::white();
  bool UseRandomSeed = true;
  engine::Ref<engine::Sprite> Sprite;
  engine::Color BaseColor = engine::Color::white();
  // Phase in radians.
  float Seed = 0;

  void OnStarted() override;
  void OnFrame() override;
};
