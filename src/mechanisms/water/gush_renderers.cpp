/*
 * Reads a jet's stretch from one particle system but writes it to both, so the two match after the
 * first write.
 */
#include "mechanisms/water/gush_renderers.hpp"

#include <cmath>

#include "engine/render/particle_system.hpp"

float GushRenderers::Length() const {
  if (const engine::ParticleSystem* p = falling.get()) return p->lengthScale();
  if (const engine::ParticleSystem* p = rising.get()) return p->lengthScale();
  return 0;
}

void GushRenderers::SetLength(float length) const {
  if (engine::ParticleSystem* p = falling.get()) p->SetLengthScale(length);
  if (engine::ParticleSystem* p = rising.get()) p->SetLengthScale(length);
}

// The sign is dropped: heights 128 and -128 both give 2.
float GushRenderers::For(float height) { return std::fabs(height) / kUnitsPerLength; }
