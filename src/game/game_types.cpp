#include "game/game_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/managers/managers.hpp"

void RegisterGameTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Managers::Managers;
  engine::Register<Managers, engine::Behaviour>(registry, "Managers");
  engine::Register<Managers::CoroutineHost, engine::Behaviour>(registry, "Managers.CoroutineHost");
}
