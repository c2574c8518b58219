/*
 * Describes the jail and the falling box to the type registry, tying string names to their fields
 * and offering the cage's toggle as a named operation.
 */
#include "mechanisms/machines/jail/jail_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/jail/falling_box.hpp"
#include "mechanisms/machines/jail/jail_controller.hpp"

void RegisterJailTypes(engine::TypeRegistry& registry) {
  // The numbers repeat the values of JailState, which GoTo also publishes as the state, so they
  // have to agree.
  engine::RegisterEnum<JailController::JailState>(registry, "JailController.JailState", {{"Closed", 0}, {"Opened", 1}});
  engine::Register<JailController, Assets::Scripts::Core::TrackableBehaviour>(registry, "JailController")
      .Field("Target", &JailController::Target)
      .Field("JailOpenedSpriteName", &JailController::JailOpenedSpriteName)
      .Field("JailClosedSpriteName", &JailController::JailClosedSpriteName)
      .Field("StartingState", &JailController::StartingState)
      .Operation("GoToNext", &JailController::GoToNext);

  engine::Register<FallingBox, engine::Behaviour>(registry, "FallingBox").Field("kiilHeight", &FallingBox::kiilHeight);
}
