/*
 * Binds the names used in level data to C++ members and small adapter functions, one registration
 * per behaviour. The strings are the data's side of the contract: renaming a member is harmless,
 * while changing its string breaks the data that uses it.
 */
#include "game/editor/editor_types.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/editor/box_caster.hpp"
#include "game/editor/draw_colliders.hpp"
#include "game/editor/quillet_resources.hpp"
#include "game/editor/sonic_qub.hpp"
#include "game/editor/status_fase.hpp"
#include "game/editor/teste.hpp"

void RegisterEditorTypes(engine::TypeRegistry& registry) {
  using engine::Behaviour;
  engine::Register<DrawColliders, Behaviour>(registry, "DrawColliders");

  // The list of collisions is left out, as it only holds contacts during a check.
  engine::Register<BoxCaster, Behaviour>(registry, "BoxCaster")
      .Field("checking", &BoxCaster::checking)
      .Field("boxCollider", &BoxCaster::boxCollider);

  // Operations receive one generic value, so the adapters convert it first: gira takes its text
  // form and its returned state is dropped.
  engine::Register<Sonic_Qub, Behaviour>(registry, "Sonic_Qub")
      .Field("ativo", &Sonic_Qub::ativo)
      .Field("rotacao", &Sonic_Qub::rotacao)
      .Field("caixa1", &Sonic_Qub::caixa1)
      .Field("caixa2", &Sonic_Qub::caixa2)
      .Operation("gira", [](Sonic_Qub& s, const engine::Value& v) { s.gira(v.ToString()); })
      .Operation("quebraCaixa", [](Sonic_Qub& s, const engine::Value& v) {
        // A value that holds no object reference is ignored, and so is a reference that does not
        // lead to a game object.
        if (!v.Is<engine::Ref<engine::Object>>()) return;
        if (auto crate = v.As<engine::Ref<engine::Object>>().As<engine::GameObject>()) s.quebraCaixa(*crate);
      });

  engine::Register<StatusFase, Behaviour>(registry, "StatusFase").Field("faseLiberada", &StatusFase::faseLiberada);

  engine::Register<Teste, Behaviour>(registry, "Teste")
      .Field("Druv", &Teste::Druv)
      .Field("parou", &Teste::parou)
      .Field("final", &Teste::final);

  engine::Register<QuilletResources, Behaviour>(registry, "QuilletResources")
      .Field("modulePrefabs", &QuilletResources::modulePrefabs);
}
