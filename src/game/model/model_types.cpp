/*
 * Fills the type registry with what level data may name: enumerations first, then records, then
 * the two localization components. The enumerations take their names from the same member tables
 * that their ToString functions use, so reading and printing agree. CommandParameter gets an extra
 * "Value" entry with a reader of its own, which spreads one scalar over the typed slots.
 */
#include "game/model/model_types.hpp"

#include <stdexcept>
#include <typeindex>

#include "engine/core/type_builder.hpp"
#include "game/core/balloon_entry.hpp"
#include "game/core/command_parameter.hpp"
#include "game/core/level_constraint.hpp"
#include "game/localization/localization_parameters.hpp"
#include "game/localization/localized_text.hpp"
#include "game/model/candies.hpp"
#include "game/model/interaction_classes.hpp"
#include "game/model/parameter_types.hpp"
#include "game/model/skill.hpp"
#include "game/model/weights.hpp"
#include "game/utils/serializable_dictionary.hpp"

namespace {

using namespace Assets::Scripts;

// "Value" of a parameter in level data: one scalar, written into every slot
// it converts to, so that the parameter reads right whichever of "Type" and
// "Value" the file lists first.
void ReadParameterValue(void* object, const nlohmann::json& json, engine::FieldReader& reader) {
  // The registry passes an untyped pointer; the cast holds because this reader is registered for
  // CommandParameter alone.
  auto& parameter = *static_cast<Core::CommandParameter*>(object);
  // Null, arrays and objects are refused, since a parameter holds a single scalar.
  if (!json.is_boolean() && !json.is_number() && !json.is_string())
    reader.Fail("expected a text, a number or true/false");
  const engine::Value value = engine::codec_detail::ReadValue(json, reader);
  parameter.StringValue = value.ToString();
  // Each conversion has its own try block, so one that fails does not stop those after it. The
  // throw comes before the assignment, so that slot keeps what it held. Other exception types than
  // std::runtime_error pass through to the caller.
  try {
    parameter.BoolValue = value.ToBoolean();
  } catch (const std::runtime_error&) {
  }
  try {
    parameter.IntValue = value.ToInt32();
  } catch (const std::runtime_error&) {
  }
  try {
    parameter.FloatValue = value.ToSingle();
  } catch (const std::runtime_error&) {
  }
}

void RegisterCommandParameter(engine::TypeRegistry& registry) {
  using Core::CommandParameter;
  // The quoted names are what data refers to: a C++ member can be renamed, but its string has to
  // stay as long as data uses it.
  engine::RegisterRecord<CommandParameter>(registry, "CommandParameter")
      .Field("Key", &CommandParameter::Key)
      .Field("Type", &CommandParameter::Type)
      .Field("StringValue", &CommandParameter::StringValue)
      .Field("BoolValue", &CommandParameter::BoolValue)
      .Field("IntValue", &CommandParameter::IntValue)
      .Field("FloatValue", &CommandParameter::FloatValue);
  // The slots above are copied by Instantiate; "Value" only reads.
  registry.AddRecord(std::type_index(typeid(CommandParameter)), "CommandParameter")
      .fields.push_back({"Value", &ReadParameterValue, [](void*, const void*, const engine::RefRemap&) {}});
}

}  // namespace

void RegisterModelTypes(engine::TypeRegistry& registry) {
  using namespace Assets::Scripts::Model;
  // The trailing true is passed for Weights and InteractionClasses, the two enumerations here
  // whose members are single bits meant to be combined.
  engine::RegisterEnum<Weights>(registry, "Weights", EnumRegistryValues(WeightsMembers()), true);
  engine::RegisterEnum<Skill>(registry, "Skill", EnumRegistryValues(SkillMembers()));
  engine::RegisterEnum<InteractionClasses>(registry, "InteractionClasses",
                                           EnumRegistryValues(InteractionClassesMembers()), true);
  engine::RegisterEnum<Candies>(registry, "Candies", EnumRegistryValues(CandiesMembers()));
  engine::RegisterEnum<ParameterTypes>(registry, "ParameterTypes", EnumRegistryValues(ParameterTypesMembers()));

  RegisterCommandParameter(registry);

  using Core::LevelConstraint;
  engine::RegisterRecord<LevelConstraint>(registry, "LevelConstraint")
      .Field("Target", &LevelConstraint::Target)
      .Field("State", &LevelConstraint::State);

  using Core::BalloonEntry;
  engine::RegisterRecord<BalloonEntry>(registry, "BalloonEntry")
      .Field("Target", &BalloonEntry::Target)
      .Field("LocalizationKey", &BalloonEntry::LocalizationKey)
      .Field("Timeout", &BalloonEntry::Timeout);

  // Stored as "_keys" and "_values"; whichever array is read second triggers the rebuild of the
  // map. Keys without a matching value get an empty string: keys a, b with the one value x give a
  // = x and b = "".
  Utils::RegisterSerializableDictionary<std::string, std::string>(registry, "LocalizationParameters.StringMap");
  engine::Register<LocalizationParameters, engine::Behaviour>(registry, "LocalizationParameters")
      .Field("parameters", &LocalizationParameters::parameters);
  engine::Register<LocalizedText, engine::Behaviour>(registry, "LocalizedText")
      .Field("Term", &LocalizedText::Term)
      .Operation("Localize", &LocalizedText::Localize);
}
