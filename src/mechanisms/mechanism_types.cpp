/*
 * Fills the type registry with the triggers, command routers and switches, giving each its scene
 * name, its base type and the members that can be reached by name. RegisterMechanismTypes is the
 * entry point: it runs the three local groups first, then hands the same registry to the
 * registration function of each machine family. Within a group a base is registered before the
 * types that name it, and the derived types list just what they add. The name strings are separate
 * from the C++ identifiers, so renaming a member does not rename its entry.
 */
#include "mechanisms/mechanism_types.hpp"

#include <vector>

#include "engine/core/type_builder.hpp"
#include "game/core/trackable_behaviour.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "mechanisms/commands/auto_command_controller.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/commands/command_mux_controller.hpp"
#include "mechanisms/machines/claw/claw_types.hpp"
#include "mechanisms/machines/conveyor/conveyor_types.hpp"
#include "mechanisms/machines/crates/crate_types.hpp"
#include "mechanisms/machines/doors/door_types.hpp"
#include "mechanisms/machines/scale/scale_types.hpp"
#include "mechanisms/machines/zones/zones_types.hpp"
#include "mechanisms/machines/elevators/elevator_types.hpp"
#include "mechanisms/machines/jail/jail_types.hpp"
#include "mechanisms/switches/airport_switch_controller.hpp"
#include "mechanisms/switches/button_controller.hpp"
#include "mechanisms/switches/hydro_switch_controller.hpp"
#include "mechanisms/switches/one_position_switch_controller.hpp"
#include "mechanisms/switches/position_switch_controller.hpp"
#include "mechanisms/switches/switch_controller.hpp"
#include "mechanisms/switches/switch_controller_base.hpp"
#include "mechanisms/switches/water_tap_controller.hpp"
#include "mechanisms/triggers/command_trigger_controller.hpp"
#include "mechanisms/triggers/trigger_acessor.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"
#include "mechanisms/triggers/trigger_controller_base.hpp"
#include "mechanisms/water/water_types.hpp"

namespace {

using Assets::Scripts::Core::TrackableBehaviour;
using Assets::Scripts::Core::TuxaDruvQubBehaviour;

void RegisterTriggers(engine::TypeRegistry& registry) {
  // Registered without fields: its events are subscribed to from code, as ZoneLinks::Add does, not
  // set by name.
  engine::Register<TriggerActivator, engine::Behaviour>(registry, "TriggerActivator");
  engine::Register<TriggerAcessor, engine::Behaviour>(registry, "TriggerAcessor")
      .Field("IsEnabled", &TriggerAcessor::IsEnabled);

  // The numbers are written by hand and must agree with the enumerators of TriggerType. Reordering
  // the enum without changing this table would make a name stand for the other value.
  engine::RegisterEnum<TriggerControllerBase::TriggerType>(registry, "TriggerControllerBase.TriggerType",
                                                           {{"All", 0}, {"Any", 1}});
  engine::Register<TriggerControllerBase, TuxaDruvQubBehaviour>(registry, "TriggerControllerBase")
      .Field("TargetCharacters", &TriggerControllerBase::TargetCharacters)
      .Field("Constraints", &TriggerControllerBase::Constraints)
      .Field("DeactivateOnTrigger", &TriggerControllerBase::DeactivateOnTrigger)
      .Field("IsActive", &TriggerControllerBase::IsActive)
      .Field("CharacterToSelect", &TriggerControllerBase::CharacterToSelect)
      .Field("ActivationType", &TriggerControllerBase::ActivationType);
  // Adds one field to the six registered on TriggerControllerBase, which is named here as the base
  // and so has to stay registered above.
  engine::Register<CommandTriggerController, TriggerControllerBase>(registry, "CommandTriggerController")
      .Field("TargetCommand", &CommandTriggerController::TargetCommand);
}

void RegisterCommands(engine::TypeRegistry& registry) {
  using Row = CommandHubController::Row;
  // Row is a plain record nested in the hub, so it is registered without a base type, and before
  // the hub whose name prefixes its own.
  engine::RegisterRecord<Row>(registry, "CommandHubController.Row").Field("Columns", &Row::Columns);
  engine::Register<CommandHubController, TrackableBehaviour>(registry, "CommandHubController")
      .Field("IsActive", &CommandHubController::IsActive)
      .Field("Targets", &CommandHubController::Targets)
      .Field("NumberOfActivators", &CommandHubController::NumberOfActivators)
      // A list of true/false (std::vector<bool> has no element references
      // for the list reader, so it goes through values).
      .FieldAccessor<std::vector<engine::Value>>(
          "DefaultActivatorStates",
          [](const CommandHubController& hub) {
            // Builds a fresh list in the order of the stored states. The loop variable is a real
            // bool, not the vector's proxy, so each Value is made from a true or false.
            std::vector<engine::Value> out;
            for (bool b : hub.DefaultActivatorStates) out.emplace_back(b);
            return out;
          },
          [](CommandHubController& hub, const std::vector<engine::Value>& values) {
            // Emptied first so that the list given replaces the old states instead of being
            // appended: writing {false, true} over {true} leaves two entries, not three. Each
            // value goes through ToBoolean.
            hub.DefaultActivatorStates.clear();
            for (const engine::Value& v : values) hub.DefaultActivatorStates.push_back(v.ToBoolean());
          })
      .Field("CommandValuesTable", &CommandHubController::CommandValuesTable)
      .Field("DefaultCommandValues", &CommandHubController::DefaultCommandValues)
      .Operation("ExecuteHub", [](CommandHubController& hub, const engine::Value& args) {
        // By name from level data: a map {"id", "state", "instant"}.
        engine::ValueMapPtr map = args.ToMap();
        // Looks a key up with a default. The fallback serves both when the arguments give no map
        // and when the map lacks the key; a key that is present wins whatever its value. The map
        // is captured by reference, which is fine because the lambda is used only inside this
        // call.
        auto read = [&map](const char* key, engine::Value fallback) {
          const engine::Value* v = map ? map->Find(key) : nullptr;
          return v ? *v : fallback;
        };
        // With {"id": 2} this becomes ExecuteHub(2, true, false); with no map at all it becomes
        // ExecuteHub(-1, true, false). An activator is therefore named by "id", and a call that
        // leaves out "state" counts as switching on.
        hub.ExecuteHub(read("id", -1).ToInt32(), read("state", true).ToBoolean(),
                       read("instant", false).ToBoolean());
      });

  engine::Register<CommandMuxController, engine::Behaviour>(registry, "CommandMuxController")
      .Field("IsActive", &CommandMuxController::IsActive)
      .Field("Targets", &CommandMuxController::Targets);

  engine::Register<AutoCommandController, engine::Behaviour>(registry, "AutoCommandController")
      .Field("Target", &AutoCommandController::Target)
      .Field("Targets", &AutoCommandController::Targets)
      .Field("ExecutionInterval", &AutoCommandController::ExecutionInterval)
      .Field("PercentageVariation", &AutoCommandController::PercentageVariation)
      .Field("CommandParameters", &AutoCommandController::CommandParameters);
}

void RegisterSwitches(engine::TypeRegistry& registry) {
  using Base = SwitchControllerBase;
  // Must agree with the enumerators of SwitchStates. The switches also keep a state as a plain
  // integer, as the SaveState overrides do when they cast Deactivated into _cpState, so a changed
  // number reaches further than this table.
  engine::RegisterEnum<Base::SwitchStates>(registry, "SwitchControllerBase.SwitchStates",
                                           {{"Deactivated", 0}, {"Activated", 1}});
  // These eight fields belong to every switch registered below, since each names this type as its
  // base. InitialState is not the last word for all of them: AirportSwitchController::Setup sets
  // it to Deactivated when DeactivateOnFeedback is on.
  engine::Register<Base, TrackableBehaviour>(registry, "SwitchControllerBase")
      .Field("IsEnabled", &Base::IsEnabled)
      .Field("ExecuteOnce", &Base::ExecuteOnce)
      .Field("ActivateSound", &Base::ActivateSound)
      .Field("Shake", &Base::Shake)
      .Field("Target", &Base::Target)
      .Field("Targets", &Base::Targets)
      .Field("InitialState", &Base::InitialState)
      .Field("SwitchId", &Base::SwitchId);
  // A slash in a child path steps down one level: "LuzSpirte/LuzAura" is the child "LuzAura" of
  // "LuzSpirte". The spellings are lookup strings and have to stay as they are.
  engine::Register<SwitchController, Base>(registry, "SwitchController")
      .Field("direction", &SwitchController::direction)
      .Children({"ActivatePosition", "DeactivatePosition", "Manopla", "LuzSpirte", "LuzSpirte/LuzAura", "ActivatedLeaverTransform", "DeactivatedLeaverTransform"});
  // One "InteractPosition" takes the place of the pair of positions SwitchController lists,
  // because this lever is operated from the same point in both states.
  engine::Register<AirportSwitchController, Base>(registry, "AirportSwitchController")
      .Children({"InteractPosition", "Manopla", "LuzSpirte", "LuzSpirte/LuzAura", "ActivatedLeaverTransform", "DeactivatedLeaverTransform"})
      .Field("direction", &AirportSwitchController::direction)
      .Field("Invert", &AirportSwitchController::Invert)
      .Field("DeactivateOnFeedback", &AirportSwitchController::DeactivateOnFeedback)
      .Field("CommandParameters", &AirportSwitchController::CommandParameters);
  // The six paths are those ButtonController::OnStarted looks up. The lamps end in "LuzSprite"
  // here, unlike the "LuzSpirte" of the levers, so the two spellings must not be unified on one
  // side alone.
  engine::Register<ButtonController, Base>(registry, "ButtonController")
      .Children({"Fundo", "Base", "Base/BotaoBase", "Base/BotaoBase/InteractPosition", "Fundo/LuzVermelha/LuzSprite",
                 "Fundo/LuzVerde/LuzSprite"})
      .Field("DeactivateImmediately", &ButtonController::DeactivateImmediately)
      .Field("WaitForFeedback", &ButtonController::WaitForFeedback)
      .Field("ActivateCommandParameters", &ButtonController::ActivateCommandParameters)
      .Field("DeactivateCommandParameters", &ButtonController::DeactivateCommandParameters);
  engine::Register<OnePositionSwitchController, Base>(registry, "OnePositionSwitchController")
      .Children({"InteractPosition", "Manopla", "LuzSpirte", "LuzSpirte/LuzAura", "ActivatedLeaverTransform", "DeactivatedLeaverTransform"})
      .Field("direction", &OnePositionSwitchController::direction)
      .Field("Duration", &OnePositionSwitchController::Duration);
  engine::Register<PositionSwitchController, Base>(registry, "PositionSwitchController")
      .Children({"BaseSprite", "BaseSprite/InteractPosition"});
  // The same four paths that HydroSwitchController::OnStarted resolves; a path changed there has
  // to change here too.
  engine::Register<HydroSwitchController, Base>(registry, "HydroSwitchController")
      .Children({"ActivatePosition", "DeactivatePosition", "Base", "Base/RegistroSprite"})
      .Field("direction", &HydroSwitchController::direction);
  engine::Register<WaterTapController, Base>(registry, "WaterTapController")
      .Children({"ActivatePosition", "DeactivatePosition"})
      .Field("direction", &WaterTapController::direction);
}

}  // namespace

// The local groups name engine::Behaviour, TrackableBehaviour and TuxaDruvQubBehaviour as bases
// without registering them, so those have to be in the registry before this runs.
void RegisterMechanismTypes(engine::TypeRegistry& registry) {
  RegisterTriggers(registry);
  RegisterCommands(registry);
  RegisterSwitches(registry);
  RegisterConveyorTypes(registry);
  RegisterClawTypes(registry);
  RegisterDoorTypes(registry);
  RegisterCrateTypes(registry);
  RegisterScaleTypes(registry);
  RegisterZoneTypes(registry);
  RegisterElevatorTypes(registry);
  RegisterJailTypes(registry);
  RegisterWaterTypes(registry);
}
