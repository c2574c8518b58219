/*
 * Looks its particle systems up by name once at start and keeps references to them for later
 * events.
 */
#include "cutscenes/scripts/efeitos_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"

void EfeitosController::OnStarted() {
  engine::Transform* root = Efeitos.get();
  if (!root) {
    engine::log::Warning("{}: EfeitosController has no Efeitos set", gameObject().Path());
    return;
  }
  // A name that is not found, or one without a particle system, gives an empty reference, which is
  // why cenaCaptura tests before playing.
  auto find = [root](const char* name) {
    engine::Transform* t = root->FindInDescendants(name);
    return engine::RefTo(t ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr);
  };
  folhaChao = find("folhaChao");
  fireworks = find("fireworks");
  raiodeLuz = find("raiodeLuz");
}

void EfeitosController::cenaCaptura() {
  if (engine::ParticleSystem* p = folhaChao.get()) p->Play();
}
