#pragma once
// transformRotation: after waiting `TempoDeEspera` whole seconds, turns its
// object about its own axis `eixo` ("x", "y" or "z") at `velocidade` degrees
// per second (the negative way for a positive speed). The wait counts down
// once a second from the start, the first step at once.

#include <string>

#include "engine/core/behaviour.hpp"

class transformRotation : public engine::Behaviour {
 public:
  float velocidade = 0;
  std::string eixo = "z";
  float TempoDeEspera = 0;

  void OnStarted() override;
  void OnFrame() override;

  // One turning step of this frame at `speed` degrees per second.
  void giraAngulo(float speed);
  // One second of the wait.
  void downTime();
};
