#pragma once
// One key and value set in level data, added to a command package by the
// switch that sends it ("Action", "Index", "@ignoreCheckpoint" ...). Type
// picks which of the value slots is in use.

#include <cstdint>
#include <string>

#include "engine/core/value.hpp"
#include "game/model/parameter_types.hpp"

namespace Assets::Scripts::Core {

struct CommandParameter {
  std::string StringValue;
  bool BoolValue = false;
  std::int32_t IntValue = 0;
  float FloatValue = 0.0f;
  Model::ParameterTypes Type = Model::ParameterTypes::String;
  std::string Key;

  // The slot Type names: None gives a none value, Bool/Float/Int the typed
  // value, String (and any value of Type that names no member) the text.
  engine::Value GetValue() const;
  engine::Value Value() const { return GetValue(); }

  // Stores `value` converted for Type (Bool, Float, a 32-bit Int; the text
  // for String, None and any other Type). A failing conversion throws the
  // engine's FormatError / OverflowError / TypeError, and leaves the slot as
  // it was.
  void SetValue(const engine::Value& value);
};

}  // namespace Assets::Scripts::Core
