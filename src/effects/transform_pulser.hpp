#pragma once
// TransformPulser: swings its object's local position, angles and scale
// about the values they had at start, each channel with its own speed per
// axis (cycles per second), amplitude and wave function. A symmetric channel
// swings between base - pulse and base + pulse; the others between base and
// base + pulse. The pulse clock stands still while the effect is off and
// resumes where it stopped.

#include "effects/effect_behaviour.hpp"
#include "engine/core/math.hpp"

class TransformPulser : public EffectBehaviour {
 public:
  enum class Functions { Sin = 0, PosSin = 1, NegSin = 2, Pulse = 3 };

  bool UseRandomSeed = true;
  bool SymmetricPosition = false;
  Functions PositionFunction = Functions::Sin;
  engine::Vector3 PositionSpeed{}, PulsePosition{};
  bool SymmetricRotation = true;
  Functions RotationFunction = Functions::Sin;
  engine::Vector3 RotationSpeed{}, PulseRotation{};
  bool SymmetricScale = false;
  Functions ScaleFunction = Functions::Sin;
  engine::Vector3 ScaleSpeed{}, PulseScale{};
  engine::Vector3 BasePosition{}, BaseRotation{}, BaseScale{1, 1, 1};
  engine::Vector3 PositionTick{}, RotationTick{}, ScaleTick{};
  bool UsePosition = false, UseRotation = false, UseScale = false;
  // Phase in radians.
  float Seed = 0;
  float deactivatedTime = 0, offsetTime = 0;

  // The wave functions: sin, |sin|, -|sin|, and a pulse -sin(v) * sign(cos v)
  // (sign(0) = 1); 0 for any other value.
  static float Func(float value, Functions function);

  void OnStarted() override;
  void OnFrame() override;

 protected:
  void OnDeactivateEffect() override;
  void OnActivateEffect() override;

 private:
  // The factors of one channel at pulse angle T (radians).
  engine::Vector3 Tick(float T, engine::Vector3 speed, Functions function, bool symmetric) const;
};
