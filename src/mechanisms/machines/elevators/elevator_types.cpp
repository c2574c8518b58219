/*
 * Describes the chain elevator and the cargo lift to the type registry, tying string names to
 * their C++ fields. For the chain elevator just the level data is listed; its parts and run-time
 * values are found or computed in OnStarted.
 */
#include "mechanisms/machines/elevators/elevator_types.hpp"

#include "engine/core/type_builder.hpp"
#include "mechanisms/machines/elevators/cargo_elevator_controller.hpp"
#include "mechanisms/machines/elevators/elevator_controler.hpp"

void RegisterElevatorTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Core::TrackableBehaviour;
  using Elevator = ElevatorControler;
  using Cargo = CargoElevatorController;

  // The numbers repeat the values of the C++ enum, so the two lists have to change together.
  engine::RegisterEnum<Elevator::ElevatorStops>(registry, "ElevatorControler.ElevatorStops",
                                                {{"Upper", 0}, {"Lower", 1}, {"Custom", 2}});
  engine::RegisterRecord<Elevator::ElevatorStop>(registry, "ElevatorControler.ElevatorStop")
      .Field("order", &Elevator::ElevatorStop::order)
      .Field("position", &Elevator::ElevatorStop::position);
  // The strings are keys in their own right: renaming a C++ member does not require a new key,
  // while changing a string changes the name the field is registered under.
  engine::Register<Elevator, TrackableBehaviour>(registry, "ElevatorControler")
      .Field("StartingStop", &Elevator::StartingStop)
      .Field("CustomStops", &Elevator::CustomStops)
      .Field("CustomStartingStop", &Elevator::CustomStartingStop)
      .Field("UngroupOnExecute", &Elevator::UngroupOnExecute)
      .Field("Duration", &Elevator::Duration)
      .Field("MovingSound", &Elevator::MovingSound)
      .Field("StopSound", &Elevator::StopSound)
      .Field("InterruptSound", &Elevator::InterruptSound);

  engine::Register<Cargo, TrackableBehaviour>(registry, "CargoElevatorController")
      .Field("InitialStop", &Cargo::InitialStop)
      .Field("movementLenght", &Cargo::movementLenght)
      .Field("MovingSound", &Cargo::MovingSound)
      .Field("StopSound", &Cargo::StopSound);
}
