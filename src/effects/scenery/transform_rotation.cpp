/*
 * Waits on a once-a-second countdown, then turns the object by frame time about the chosen axis.
 */
#include "effects/scenery/transform_rotation.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void transformRotation::OnStarted() { InvokeRepeating("downTime", 0, 1); }

void transformRotation::OnFrame() {
  // A wait of 0 is over after the first countdown step, which leaves -1; a wait of 3 takes four
  // steps, about 3 seconds.
  if (TempoDeEspera < 0) giraAngulo(velocidade);
}

void transformRotation::giraAngulo(float speed) {
  const float angle = -(static_cast<float>(engine::Time::deltaTime()) * speed);
  if (eixo == "x") transform().Rotate({angle, 0, 0});
  else if (eixo == "y") transform().Rotate({0, angle, 0});
  else if (eixo == "z") transform().Rotate({0, 0, angle});
}

void transformRotation::downTime() { TempoDeEspera -= 1; }
