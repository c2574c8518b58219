/*
 * Enters the conveyor family's two behaviours in the engine's type registry under string names.
 * The direction enum goes in before the belt that has it as a nested type, with Left as -1 and
 * Right as 1. The belt exposes seven named fields and the cargo none, and both name
 * TrackableBehaviour as their base.
 */
#include "mechanisms/machines/conveyor/conveyor_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/machines/conveyor/baggage_carousel_controller.hpp"
#include "mechanisms/machines/conveyor/cargo_controller.hpp"

void RegisterConveyorTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Core::TrackableBehaviour;
  using Belt = BaggageCarouselController;
  engine::RegisterEnum<Belt::CarouselDirection>(registry, "BaggageCarouselController.CarouselDirection",
                                                {{"Left", -1}, {"Right", 1}});
  engine::Register<Belt, TrackableBehaviour>(registry, "BaggageCarouselController")
      .Field("IsActive", &Belt::IsActive)
      .Field("Invert", &Belt::Invert)
      .Field("Speed", &Belt::Speed)
      .Field("Acceleration", &Belt::Acceleration)
      .Field("InitialDirection", &Belt::InitialDirection)
      .Field("MovingSound", &Belt::MovingSound)
      .Field("StoppingSound", &Belt::StoppingSound);
  engine::Register<CargoController, TrackableBehaviour>(registry, "CargoController");
}
