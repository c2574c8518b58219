/*
 * Captures the sprite's colour at start, then each frame mixes it with PulseColor along a sine
 * wave.
 */
#include "effects/color_pulser.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"

void ColorPulser::OnStarted() {
  Sprite = engine::RefTo(GetComponent<engine::Sprite>());
  if (auto* s = Sprite.get()) BaseColor = s->color();
  // Replaces any Seed from level data with a random phase within one turn.
  if (UseRandomSeed) Seed = engine::Random::Value() * 2.0f * std::numbers::pi_v<float>;
}

void ColorPulser::OnFrame() {
  EffectBehaviour::OnFrame();
  auto* sprite = Sprite.get();
  if (!IsActive || !sprite) return;
  const float t = static_cast<float>(engine::Time::time());
  // Maps the sine to 0..1, the share of BaseColor. With Speed 1 and Seed 0, t = 0.25 gives 1
  // (base) and t = 0.75 gives 0 (pulse).
  const float b = std::sin(t * 2.0f * std::numbers::pi_v<float> * Speed + Seed) * 0.5f + 0.5f;
  const float a = 1.0f - b;
  sprite->SetColor({BaseColor.r * b + PulseColor.r * a, BaseColor.g * b + PulseColor.g * a,
                    BaseColor.b * b + PulseColor.b * a, BaseColor.a * b + PulseColor.a * a});
}
