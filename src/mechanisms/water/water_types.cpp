/*
 * Describes the water mechanisms to the type registry: each class is entered under a string name
 * with its base class, and chained calls tie further names to member pointers. RegisterWaterTypes
 * is the way in and runs the flood group, then the jet group; both write to the registry passed in
 * and keep nothing themselves. The strings are separate from the C++ identifiers, so renaming a
 * member in code does not change its registered name.
 */
#include "mechanisms/water/water_types.hpp"

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "mechanisms/water/flood_controller.hpp"
#include "mechanisms/water/flood_trigger_activator.hpp"
#include "mechanisms/water/flood_trigger_controller.hpp"
#include "mechanisms/water/gate_gush_elevator_controler.hpp"
#include "mechanisms/water/gush_controller.hpp"
#include "mechanisms/water/gush_elevator_base.hpp"
#include "mechanisms/water/gush_elevator_controler.hpp"
#include "mechanisms/water/particula_sai_agua.hpp"
#include "mechanisms/water/swamp_flood_controller.hpp"

namespace {

using Assets::Scripts::Core::TrackableBehaviour;

void RegisterFloods(engine::TypeRegistry& registry) {
  // gushProgress goes through Member, while the values before it go through Field; keep that split
  // when adding entries.
  engine::Register<FloodController, TrackableBehaviour>(registry, "FloodController")
      .Field("Duration", &FloodController::Duration)
      .Field("UseGush", &FloodController::UseGush)
      .Field("WaterTank", &FloodController::WaterTank)
      .Field("Switch", &FloodController::Switch)
      .Field("StartingStop", &FloodController::StartingStop)
      .Member("gushProgress", &FloodController::gushProgress);
  // Speed is the one value registered here. OnStarted looks up the water and the activator itself
  // and takes cpPosition from the water.
  engine::Register<SwampFloodController, TrackableBehaviour>(registry, "SwampFloodController")
      .Field("Speed", &SwampFloodController::Speed);
  engine::Register<FloodTriggerActivator, engine::Behaviour>(registry, "FloodTriggerActivator");
  engine::Register<FloodTriggerController, engine::Behaviour>(registry, "FloodTriggerController");
  // isDown and lastPosition are run-time state and are left out.
  engine::Register<ParticulaSaiAgua, engine::Behaviour>(registry, "ParticulaSaiAgua")
      .Field("EfeitoSobe", &ParticulaSaiAgua::EfeitoSobe)
      .Field("EfeitoDesce", &ParticulaSaiAgua::EfeitoDesce)
      .Field("OndaBorda", &ParticulaSaiAgua::OndaBorda)
      .Field("posicaoAlto", &ParticulaSaiAgua::posicaoAlto);
}

void RegisterJets(engine::TypeRegistry& registry) {
  // These pairs are written by hand, so a change to the enum's values has to be repeated here.
  engine::RegisterEnum<GushController::GushSates>(registry, "GushController.GushSates", {{"Off", 0}, {"On", 1}});
  engine::Register<GushController, TrackableBehaviour>(registry, "GushController")
      .Field("StartingState", &GushController::StartingState)
      .Field("ActivatedSonud", &GushController::ActivatedSonud);
  // Both elevator types below name this class as their base and do not repeat StartingStop and
  // gushProgress.
  engine::Register<GushElevatorBase, TrackableBehaviour>(registry, "GushElevatorBase")
      .Field("StartingStop", &GushElevatorBase::StartingStop)
      .Member("gushProgress", &GushElevatorBase::gushProgress);
  engine::Register<GushElevatorControler, GushElevatorBase>(registry, "GushElevatorControler")
      .Field("GushSound", &GushElevatorControler::GushSound)
      .Field("GushPianoSound", &GushElevatorControler::GushPianoSound)
      .Field("UngroupOnExecute", &GushElevatorControler::UngroupOnExecute)
      .Field("Duration", &GushElevatorControler::Duration);
  engine::Register<GateGushElevatorControler, GushElevatorBase>(registry, "GateGushElevatorControler")
      .Field("GushDuration", &GateGushElevatorControler::GushDuration)
      .Field("GateDuration", &GateGushElevatorControler::GateDuration);
}

}  // namespace

void RegisterWaterTypes(engine::TypeRegistry& registry) {
  RegisterFloods(registry);
  RegisterJets(registry);
}
