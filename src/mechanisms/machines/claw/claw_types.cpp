/*
 * Registers ClawController, with TrackableBehaviour as its base, and binds field names to its
 * members so that the registry can reach them by string.
 */
#include "mechanisms/machines/claw/claw_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/claw/claw_controller.hpp"

void RegisterClawTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Core::TrackableBehaviour;
  // The compiler checks the member pointers but not the strings, so renaming a member leaves its
  // key unchanged. Data that uses a key still depends on the old spelling.
  engine::Register<ClawController, TrackableBehaviour>(registry, "ClawController")
      .Field("InitialStop", &ClawController::InitialStop)
      .Field("SpawnAtStart", &ClawController::SpawnAtStart)
      .Field("RandomSpawn", &ClawController::RandomSpawn)
      .Field("SpawnClawRotation", &ClawController::SpawnClawRotation)
      .Field("CustomStops", &ClawController::CustomStops)
      .Field("SpawnObjects", &ClawController::SpawnObjects)
      .Field("DropSound", &ClawController::DropSound)
      .Field("DropStopSound", &ClawController::DropStopSound)
      .Field("MoveSound", &ClawController::MoveSound)
      .Field("OpenClawSound", &ClawController::OpenClawSound)
      .Field("CloseClawSound", &ClawController::CloseClawSound)
      .Field("StopSound", &ClawController::StopSound)
      .Field("ErrorSound", &ClawController::ErrorSound);
}
