#pragma once
// The game's own configuration defaults, read from the text asset
// "prefs.ini". Only the keys before the first section count; each carries
// the name of its value type as its first comment line:
//
//   ; Int32
//   ; The sugar cost of opening a level.
//   UnlockLevel = 1000
//
// Types: Boolean, Int16, Int32, Int64, Single, Double, Decimal, String.
//
// A missing or unreadable asset is logged (with the line at fault) and
// reads as an empty one, so that every value falls back to the caller's
// default; a key without a usable type, or whose value does not read as
// its type, is logged and left out.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "game/core/asset_ini_data_parser.hpp"
#include "game/core/ini_data.hpp"

namespace Assets::Scripts::Core {

class ProjectPrefs {
 public:
  static constexpr const char* AssetPath = "prefs.ini";

  // The parsed document, read on first use.
  static const IniData& Data();
  // Reads the asset again.
  static void RefreshAsset();

  // Every usable key of the global part, in file order, with its value as
  // the type its comment names.
  static const engine::ValueMap& GetPrefs();
  // Whether the global part has a usable key of that name.
  static bool HasKey(std::string_view key);

  // The key's value, which must be of the asked type (engine::TypeError
  // otherwise); `defaultValue` when the key is absent.
  template <class T>
  static T GetValue(std::string_view key, T defaultValue) {
    const engine::Value* v = GetPrefs().Find(key);
    if (!v) return defaultValue;
    return v->Get<T>();
  }
  // With "\n" and "\r" (backslash sequences) turned into line breaks.
  static std::string GetString(std::string_view key, std::string defaultValue);
  static int GetInt(std::string_view key, int defaultValue) { return GetValue<int>(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue) { return GetValue<float>(key, defaultValue); }
  static bool GetBool(std::string_view key, bool defaultValue) { return GetValue<bool>(key, defaultValue); }

  // The value text of a key as its type names it (engine::FormatError when
  // it does not read; std::invalid_argument for a type name we do not know).
  static engine::Value Convert(std::string_view typeName, std::string_view text);
  // "\n" and "\r" backslash sequences to line feed and carriage return.
  static std::string Unescape(std::string text);

  // Forgets the document (tests).
  static void ResetForTests();
};

}  // namespace Assets::Scripts::Core
