/*
 * Switches a group of particle systems on or off together and joins two groups into one list.
 */
#include "mechanisms/machines/doors/motion_dust.hpp"

#include "engine/render/particle_system.hpp"

void MotionDust::On(const Systems& systems) {
  for (const auto& ref : systems) {
    engine::ParticleSystem* p = ref.get();
    if (!p) continue;
    p->Play();
    p->SetEmissionEnabled(true);
  }
}

void MotionDust::Off(const Systems& systems) {
  for (const auto& ref : systems) {
    engine::ParticleSystem* p = ref.get();
    if (!p) continue;
    p->Stop();
    p->SetEmissionEnabled(false);
  }
}

// Duplicates are kept, so a system found in both lists is switched twice by On or Off, to the same
// end.
MotionDust::Systems MotionDust::Join(const Systems& first, const Systems& second) {
  Systems out = first;
  out.insert(out.end(), second.begin(), second.end());
  return out;
}
