#pragma once
// EfeitosController: the particle effects of a cut-scene ("folhaChao",
// "fireworks", "raiodeLuz" under `Efeitos`); `cenaCaptura` bursts the leaves
// on the ground.

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class EfeitosController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Efeitos;
  engine::Ref<engine::ParticleSystem> folhaChao, fireworks, raiodeLuz;

  void OnStarted() override;
  void cenaCaptura();
};
