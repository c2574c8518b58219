#pragma once
// StatusFase: a leftover flag of whether a level is open; cleared at start
// and read by nothing.

#include "engine/core/behaviour.hpp"

class StatusFase : public engine::Behaviour {
 public:
  bool faseLiberada = false;

  void OnStarted() override { faseLiberada = false; }
};
