/*
 * Moves values between engine::Value and the slot that Type selects; the text slot is the fallback
 * in both directions.
 */
#include "game/core/command_parameter.hpp"

namespace Assets::Scripts::Core {

using Model::ParameterTypes;

engine::Value CommandParameter::GetValue() const {
  switch (Type) {
    case ParameterTypes::None: return engine::Value();
    case ParameterTypes::Bool: return engine::Value(BoolValue);
    case ParameterTypes::Float: return engine::Value(FloatValue);
    case ParameterTypes::Int: return engine::Value(IntValue);
    // Leaves the switch to share the return below with values of Type that match no case.
    case ParameterTypes::String: break;
  }
  return engine::Value(StringValue);
}

void CommandParameter::SetValue(const engine::Value& value) {
  switch (Type) {
    case ParameterTypes::Bool: BoolValue = value.ToBoolean(); return;
    case ParameterTypes::Float: FloatValue = value.ToSingle(); return;
    case ParameterTypes::Int: IntValue = value.ToInt32(); return;
    // None is stored as text but reads back as a none value, so the text shows through GetValue
    // only once Type is String.
    case ParameterTypes::None:
    case ParameterTypes::String: break;
  }
  // Any other Type reads back StringValue, so it is written there too.
  StringValue = value.ToString();
}

}  // namespace Assets::Scripts::Core
