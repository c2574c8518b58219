/*
 * Once a per-second countdown has gone below 0, each frame takes its share of `fator` off the x
 * and y scale.
 */
#include "effects/scenery/scale_alteration.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

void ScaleAlteration::OnStarted() { InvokeRepeating("downTime", 0, 1); }

void ScaleAlteration::OnFrame() {
  // With `time` 2 the countdown leaves 1, 0 and -1 at 0, 1 and 2 seconds, so testing for below 0
  // gives a wait of 2 seconds.
  if (transform().localScale().x > -0.01f && time < 0) alteraEscala(fator);
}

void ScaleAlteration::alteraEscala(float factor) {
  const float d = -static_cast<float>(engine::Time::deltaTime()) * factor;
  transform().SetLocalScale(transform().localScale() + engine::Vector3(d, d, 0));
}

void ScaleAlteration::downTime() { time -= 1; }
