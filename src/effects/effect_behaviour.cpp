#include "effects/effect_behaviour.hpp"

#include "engine/core/runtime.hpp"

void EffectBehaviour::OnPhysicsStep() { UpdateActivation(); }

void EffectBehaviour::OnFrame() { UpdateActivation(); }

void EffectBehaviour::UpdateActivation() {
  if (IsActive == lastActive) return;
  // Recorded before the hook, so that a hook which sets the flag again is
  // seen as a new edge next time rather than lost.
  lastActive = IsActive;
  if (IsActive) OnActivateEffect();
  else OnDeactivateEffect();
}

double EffectBehaviour::FrameTime() { return engine::Runtime::Instance().time().time; }
