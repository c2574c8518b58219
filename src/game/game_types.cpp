#include "game/game_types.hpp"

#include "game/achievements/achievement_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "game/managers/managers.hpp"

void RegisterGameTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Managers::Managers;
  engine::Register<Managers, engine::Behaviour>(registry, "Managers");
  engine::Register<Managers::CoroutineHost, engine::Behaviour>(registry, "Managers.CoroutineHost");

  using Assets::Scripts::Core::TrackableBehaviour;
  using Assets::Scripts::Core::TuxaDruvQubBehaviour;
  engine::Register<TuxaDruvQubBehaviour, engine::Behaviour>(registry, "TuxaDruvQubBehaviour");
  // "State" goes through the setter, so a tween or a tool that writes it
  // announces the change like the mechanism itself would.
  engine::Register<TrackableBehaviour, TuxaDruvQubBehaviour>(registry, "TrackableBehaviour")
      .Property("State", &TrackableBehaviour::State, &TrackableBehaviour::SetState);

  Assets::Scripts::Achievements::RegisterAchievementTypes(registry);
}
