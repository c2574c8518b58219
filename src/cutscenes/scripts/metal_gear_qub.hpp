#pragma once
// MetalGearQub: plays the clip "MetalGearQub" on its own animator 3 s after
// it starts (`qubGira`).

#include "engine/core/behaviour.hpp"

class MetalGearQub : public engine::Behaviour {
 public:
  static constexpr double kDelay = 3;

  void OnStarted() override;
  void qubGira();
};
