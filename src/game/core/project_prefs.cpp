/*
 * Turns the global keys of the INI asset into typed values and answers lookups from them. One
 * shared state holds both the parsed document and the typed map. Lookups go through GetPrefs,
 * which calls Data, and Data loads the asset when no document is held, so callers need no setup
 * call. Load always rebuilds the map right after replacing the document, which keeps the two in
 * step.
 */
#include "game/core/project_prefs.hpp"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/text/number_parse.hpp"

namespace Assets::Scripts::Core {
namespace {

struct PrefsState {
  AssetIniDataParser assetParser;
  std::optional<IniData> data;
  engine::ValueMap prefs;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

template <class T>
T Require(std::optional<T> v, std::string_view typeName, std::string_view text) {
  if (!v) throw engine::FormatError(fmt::format("'{}' is not a valid {}", text, typeName));
  return *v;
}

// Types every key of the global part; what cannot be typed is logged and
// left out, so one bad line costs only its own key.
void BuildPrefs(PrefsState& s) {
  // Without this, a reload would keep keys that have gone from the asset.
  s.prefs.clear();
  for (const IniKey& key : s.data->global) {
    if (key.comments.empty()) {
      engine::log::Error("{} line {}: key '{}' has no type comment above it; it is left out", ProjectPrefs::AssetPath,
                         key.line, key.name);
      continue;
    }
    try {
      // Convert throws both for an unknown type name and for a value that does not read, so one
      // handler covers both.
      s.prefs.Set(key.name, ProjectPrefs::Convert(key.comments.front(), key.value));
    } catch (const std::exception& e) {
      engine::log::Error("{} line {}: key '{}': {}; it is left out", ProjectPrefs::AssetPath, key.line, key.name,
                         e.what());
    }
  }
}

void Load(PrefsState& s) {
  try {
    s.data = s.assetParser.ReadAsset(ProjectPrefs::AssetPath);
  } catch (const IniAssetError& e) {
    engine::log::Error("{}: {}; the game's built-in defaults are used", e.what(), e.detail);
    // An empty document still counts as loaded, so later lookups do not retry the read and log the
    // same error again. A failed refresh therefore also drops the values read before.
    s.data = IniData{};
  }
  BuildPrefs(s);
}

void Replace(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never itself replaced.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

const IniData& ProjectPrefs::Data() {
  PrefsState& s = State();
  if (!s.data) Load(s);
  return *s.data;
}

void ProjectPrefs::RefreshAsset() { Load(State()); }

const engine::ValueMap& ProjectPrefs::GetPrefs() {
  // Called for its side effect: the first load fills `prefs` as well as the document.
  Data();
  return State().prefs;
}

bool ProjectPrefs::HasKey(std::string_view key) { return GetPrefs().Contains(key); }

std::string ProjectPrefs::GetString(std::string_view key, std::string defaultValue) {
  // Unescape wraps the whole result, so backslash sequences in the caller's default are turned
  // into line breaks too.
  return Unescape(GetValue<std::string>(key, std::move(defaultValue)));
}

engine::Value ProjectPrefs::Convert(std::string_view typeName, std::string_view text) {
  namespace t = engine::text;
  // Type names must match exactly, including case.
  if (typeName == "String") return engine::Value(std::string(text));
  if (typeName == "Boolean") return Require(t::ParseBool(text), typeName, text);
  if (typeName == "Int32") return Require(t::ParseInt32(text), typeName, text);
  if (typeName == "Int64") return static_cast<std::int64_t>(Require(t::ParseInteger(text), typeName, text));
  // Read as 64 bits and range-checked before narrowing: 40000 is above 32767 and is refused, where
  // a bare cast would give -25536.
  if (typeName == "Int16") {
    std::int64_t v = Require(t::ParseInteger(text), typeName, text);
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
      throw engine::FormatError(fmt::format("'{}' is not a valid {}", text, typeName));
    return static_cast<std::int16_t>(v);
  }
  if (typeName == "Single") return Require(t::ParseFloat(text), typeName, text);
  if (typeName == "Double") return Require(t::ParseDouble(text), typeName, text);
  if (typeName == "Decimal")
    return engine::Decimal(static_cast<long double>(Require(t::ParseDouble(text), typeName, text)));
  throw std::invalid_argument(fmt::format("'{}' names no value type", typeName));
}

std::string ProjectPrefs::Unescape(std::string text) {
  Replace(text, "\\n", "\n");
  Replace(text, "\\r", "\r");
  return text;
}

void ProjectPrefs::ResetForTests() {
  PrefsState& s = State();
  // With no document held, the next lookup reads the asset again.
  s.data.reset();
  s.prefs.clear();
}

}  // namespace Assets::Scripts::Core
