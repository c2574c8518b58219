#pragma once
// ScaleAlteration: after waiting `time` whole seconds (counted down once a
// second from the start, the first step at once), flattens its object in x
// and y at `fator` scale units per second until its x scale passes -0.01.

#include "engine/core/behaviour.hpp"

class ScaleAlteration : public engine::Behaviour {
 public:
  float fator = 0;
  float time = 0;

  void OnStarted() override;
  void OnFrame() override;

  // One shrinking step of this frame at `factor` units per second.
  void alteraEscala(float factor);
  // One second of the wait.
  void downTime();
};
