/*
 * Enters the zone behaviours in the type registry under their scene names. The jump and launch
 * controllers are registered without fields, while the cliff and ladder ones expose settings.
 */
#include "mechanisms/machines/zones/zones_types.hpp"

#include "engine/core/type_builder.hpp"
#include "mechanisms/machines/zones/cliff_controller.hpp"
#include "mechanisms/machines/zones/jump_controller.hpp"
#include "mechanisms/machines/zones/ladder_controller.hpp"
#include "mechanisms/machines/zones/launch_controller.hpp"

void RegisterZoneTypes(engine::TypeRegistry& registry) {
  engine::Register<JumpController, engine::Behaviour>(registry, "JumpController");
  engine::Register<LaunchController, engine::Behaviour>(registry, "LaunchController");
  // The numbers are written by hand and must agree with the enumerators of CliffDirections.
  engine::RegisterEnum<CliffController::CliffDirections>(registry, "CliffController.CliffDirections",
                                                         {{"Left", 0}, {"Right", 1}});
  engine::Register<CliffController, engine::Behaviour>(registry, "CliffController")
      .Field("CliffDirection", &CliffController::CliffDirection);
  // Height is a property, not a field, so writing it by name runs SetHeight instead of storing
  // straight into a member.
  engine::Register<LadderController, engine::Behaviour>(registry, "LadderController")
      .Field("Constraints", &LadderController::Constraints)
      .Property<float>("Height", &LadderController::Height, &LadderController::SetHeight);
}
