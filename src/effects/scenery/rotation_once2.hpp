#pragma once
// RotationOnce2: once `Roda` is called (an animation event), turns its
// object about z the positive way by |`Velocidade`| degrees a frame until
// `rotacao` reaches `RotacaoMax`.

#include <cstdint>

#include "engine/core/behaviour.hpp"

class RotationOnce2 : public engine::Behaviour {
 public:
  float Velocidade = 0;
  float RotacaoMax = 0;
  float rotacao = 0;
  std::int32_t ativa = 0;  // 1: running

  void OnFrame() override;
  void Roda();
};
