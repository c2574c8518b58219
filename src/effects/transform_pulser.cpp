/*
 * Takes the base pose once at start, then each active frame writes base plus pulse times wave
 * factor to the channels in use. Since the pose is rebuilt from the base, nothing drifts, and
 * outside moves of a used channel are overwritten. The deactivate and activate hooks together keep
 * the time spent off out of the pulse clock.
 */
#include "effects/transform_pulser.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"

namespace {
bool NonZero(engine::Vector3 v) { return v.x != 0 || v.y != 0 || v.z != 0; }
}  // namespace

float TransformPulser::Func(float value, Functions function) {
  switch (function) {
    case Functions::Sin:
      return std::sin(value);
    case Functions::PosSin:
      return std::fabs(std::sin(value));
    case Functions::NegSin:
      return -std::fabs(std::sin(value));
    case Functions::Pulse:
      // Falls from 0 to -1 over a quarter turn, jumps to 1 and falls to 0 at the half turn, so it
      // repeats twice per cycle.
      return -std::sin(value) * engine::mathf::Sign(std::cos(value));
  }
  return 0;
}

void TransformPulser::OnStarted() {
  auto& t = transform();
  BasePosition = t.localPosition();
  BaseRotation = t.localEulerAngles();
  BaseScale = t.localScale();
  if (UseRandomSeed) Seed = engine::Random::Value() * 2.0f * std::numbers::pi_v<float>;
  // A channel also switches on by itself when its pulse and its speed each have a nonzero axis,
  // not necessarily the same one.
  UsePosition = UsePosition || (NonZero(PulsePosition) && NonZero(PositionSpeed));
  UseRotation = UseRotation || (NonZero(PulseRotation) && NonZero(RotationSpeed));
  UseScale = UseScale || (NonZero(PulseScale) && NonZero(ScaleSpeed));
}

void TransformPulser::OnDeactivateEffect() { deactivatedTime = static_cast<float>(FrameTime()); }

// Off at 10 s and on again at 14 s adds 4 to the offset, so the wave goes on from its value at 10
// s.
void TransformPulser::OnActivateEffect() { offsetTime += static_cast<float>(FrameTime()) - deactivatedTime; }

engine::Vector3 TransformPulser::Tick(float T, engine::Vector3 speed, Functions function, bool symmetric) const {
  // Without symmetry a sine's -1 to 1 becomes 0 to 1; PosSin then covers 0.5 to 1 and NegSin 0 to
  // 0.5.
  const float k = symmetric ? 0.0f : 0.5f;
  const float m = symmetric ? 1.0f : 0.5f;
  return {k + m * Func(T * speed.x + Seed, function), k + m * Func(T * speed.y + Seed, function),
          k + m * Func(T * speed.z + Seed, function)};
}

void TransformPulser::OnFrame() {
  EffectBehaviour::OnFrame();
  if (!IsActive) return;
  const float T = static_cast<float>((FrameTime() - offsetTime) * 2.0 * std::numbers::pi);
  auto& t = transform();
  if (UsePosition) {
    PositionTick = Tick(T, PositionSpeed, PositionFunction, SymmetricPosition);
    t.SetLocalPosition(BasePosition + engine::Vector3::Scale(PulsePosition, PositionTick));
  }
  if (UseRotation) {
    RotationTick = Tick(T, RotationSpeed, RotationFunction, SymmetricRotation);
    t.SetLocalEulerAngles(BaseRotation + engine::Vector3::Scale(PulseRotation, RotationTick));
  }
  if (UseScale) {
    ScaleTick = Tick(T, ScaleSpeed, ScaleFunction, SymmetricScale);
    t.SetLocalScale(BaseScale + engine::Vector3::Scale(PulseScale, ScaleTick));
  }
}
