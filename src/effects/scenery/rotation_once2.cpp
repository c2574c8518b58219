#include "effects/scenery/rotation_once2.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

void RotationOnce2::OnFrame() {
  if (ativa != 1 || !(rotacao < RotacaoMax)) return;
  const float step = std::fabs(Velocidade);
  // A speed of 0 would never reach the limit: it just does nothing.
  if (step == 0) return;
  transform().Rotate({0, 0, step});
  rotacao += step;
}

void RotationOnce2::Roda() { ativa = 1; }
