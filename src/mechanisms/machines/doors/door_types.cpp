/*
 * Makes the doors, the gate and the bridge known to the type registry, with the level data each
 * one exposes. The settings common to both doors are registered once, on their shared base, which
 * comes before the two types that name it as their base.
 */
#include "mechanisms/machines/doors/door_types.hpp"

#include "engine/core/type_builder.hpp"
#include "mechanisms/machines/doors/bridge_controler.hpp"
#include "mechanisms/machines/doors/door_controler.hpp"
#include "mechanisms/machines/doors/door_controler_base.hpp"
#include "mechanisms/machines/doors/gate_controller.hpp"
#include "mechanisms/machines/doors/sliding_door_controler.hpp"

void RegisterDoorTypes(engine::TypeRegistry& registry) {
  using Assets::Scripts::Core::TrackableBehaviour;
  using Door = DoorControlerBase;

  // The enum belongs to the shared base in C++ but is registered under the DoorControler name.
  engine::RegisterEnum<Door::DoorStates>(registry, "DoorControler.DoorStates", {{"Closed", 0}, {"Opened", 1}});
  engine::Register<Door, TrackableBehaviour>(registry, "DoorControlerBase")
      .Field("StartingState", &Door::StartingState)
      .Field("Duration", &Door::Duration)
      .Field("MovingSound", &Door::MovingSound)
      .Field("StopSound", &Door::StopSound);
  // Adds no fields: its level data all comes from the base.
  engine::Register<DoorControler, Door>(registry, "DoorControler");
  engine::Register<SlidingDoorControler, Door>(registry, "SlidingDoorControler")
      .Field("ActiveLightDoor", &SlidingDoorControler::ActiveLightDoor)
      .Field("DeactiveLightDoor", &SlidingDoorControler::DeactiveLightDoor);

  // The numbers run the other way from the doors and the bridge: here 0 is Open, there 0 is
  // Closed. A raw state number cannot be carried from one kind to the other.
  engine::RegisterEnum<GateController::States>(registry, "GateController.States", {{"Open", 0}, {"Closed", 1}});
  // GateWidth goes through accessors because no field stores it: it is the x of the "Closed"
  // marker. Setting it moves the marker, turns a negative value into 0, and does nothing while the
  // marker has not been found.
  engine::Register<GateController, TrackableBehaviour>(registry, "GateController")
      .Field("InitialState", &GateController::InitialState)
      .Field("Duration", &GateController::Duration)
      .Field("MoveSound", &GateController::MoveSound)
      .Field("StopSound", &GateController::StopSound)
      .Property<float>("GateWidth", &GateController::GateWidth, &GateController::SetGateWidth);

  engine::RegisterEnum<BridgeControler::BridgeStates>(registry, "BridgeControler.BridgeStates",
                                                      {{"Closed", 0}, {"Opened", 1}});
  engine::Register<BridgeControler, TrackableBehaviour>(registry, "BridgeControler")
      .Field("StartingState", &BridgeControler::StartingState)
      .Field("Duration", &BridgeControler::Duration)
      .Field("IsOneSided", &BridgeControler::IsOneSided)
      .Field("MovingSound", &BridgeControler::MovingSound)
      .Field("StopSound", &BridgeControler::StopSound);
}
