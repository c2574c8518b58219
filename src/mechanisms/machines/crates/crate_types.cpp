/*
 * Describes the crate, the candy and the water splash component to the engine's type registry: the
 * base class of each, and the string names that lead to its fields, members and operations.
 * RegisterCrateTypes does all of it in one call. The strings stand apart from the C++ identifiers,
 * so renaming a member in C++ does not rename it for lookups by string.
 */
#include "mechanisms/machines/crates/crate_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/machines/crates/crate_controller.hpp"
#include "mechanisms/water/water_splash_collision.hpp"

void RegisterCrateTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Core::TrackableBehaviour;

  engine::RegisterEnum<CrateController::CrateState>(registry, "CrateController.CrateState",
                                                    {{"Intact", 0}, {"Destroyed", 1}});
  engine::Register<CrateController, TrackableBehaviour>(registry, "CrateController")
      .Field("FallSound", &CrateController::FallSound)
      .Member("destroyEffectProgress", &CrateController::destroyEffectProgress)
      .Operation("DestroyCrate", &CrateController::DestroyCrate)
      .Operation("ResetCrate", &CrateController::ResetCrate);

  engine::Register<CandyController, TrackableBehaviour>(registry, "CandyController")
      .Field("CandyId", &CandyController::CandyId)
      .Field("CandyType", &CandyController::CandyType)
      .Member("progress", &CandyController::progress)
      .Operation("SetSprite", &CandyController::SetSprite);

  // Registered directly on engine::Behaviour, while the crate and the candy are registered on
  // TrackableBehaviour.
  engine::Register<WaterSplashCollision, engine::Behaviour>(registry, "WaterSplashCollision")
      .Field("box", &WaterSplashCollision::box)
      .Field("barrel", &WaterSplashCollision::barrel)
      .Field("heightSplash", &WaterSplashCollision::heightSplash)
      .Field("heightWave", &WaterSplashCollision::heightWave);
}
