#pragma once
// DruvHidranteRoda: the hydrant wheel Druv turns; animation events turn it
// by `angulo` degrees about the view axis.

#include "engine/core/behaviour.hpp"

class DruvHidranteRoda : public engine::Behaviour {
 public:
  float tempoEspera = 0;  // read by nothing

  void giraAngulo(float angulo);
};
