#pragma once
// RotationOnce: from `TempoAtivacao` seconds of real time after the game
// started, turns its object about z by |`Velocidade`| degrees a frame
// towards the sign of `RotacaoMax`, until `rotacao` has reached the limit
// (tested before each step, so a step may pass it). A limit of 0 or a speed
// of 0 never turns.

#include "engine/core/behaviour.hpp"

class RotationOnce : public engine::Behaviour {
 public:
  float Velocidade = 0;
  float RotacaoMax = 0;
  float TempoAtivacao = 0;
  float rotacao = 0;

  void OnFrame() override;
};
