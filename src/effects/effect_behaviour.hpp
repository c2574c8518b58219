#pragma once
// EffectBehaviour: the base of the small looping effects (pulses, flashes,
// rotations). Owners switch an effect with the public flag `IsActive`; the
// base turns each change of the flag into OnActivateEffect or
// OnDeactivateEffect. An effect that starts active gets OnActivateEffect at
// its first physics step or frame, whichever comes first.

#include "engine/core/behaviour.hpp"

class EffectBehaviour : public engine::Behaviour {
 public:
  bool IsActive = true;

  // The edge is looked for on every physics step and again before each
  // frame's work, so that an effect switched on or off never draws one frame
  // with the phase of the other side of the switch. Derived effects that
  // override OnFrame call this first.
  void OnPhysicsStep() override;
  void OnFrame() override;

 protected:
  virtual void OnDeactivateEffect() {}
  virtual void OnActivateEffect() {}

  // Calls the hook for a change of `IsActive` since the last look.
  void UpdateActivation();

  // The frame's game time, also inside a physics step (where the engine's
  // clock reads the fixed-step time): hooks and frames then share one clock.
  static double FrameTime();

  bool lastActive = false;
};
