#include "effects/scenery/rotation_once.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void RotationOnce::OnFrame() {
  if (engine::Time::realtimeSinceStartup() <= TempoAtivacao) return;
  // The step always heads for the limit: a speed whose sign disagrees with
  // the limit's would otherwise turn for ever.
  float step = 0;
  if (RotacaoMax > 0 && rotacao < RotacaoMax) step = std::fabs(Velocidade);
  else if (RotacaoMax < 0 && rotacao > RotacaoMax) step = -std::fabs(Velocidade);
  if (step == 0) return;
  transform().Rotate({0, 0, step});
  rotacao += step;
}
