#include "game/managers/config_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/core/value.hpp"
#include "engine/text/format_arg.hpp"
#include "engine/text/number_parse.hpp"
#include "game/core/project_prefs.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace Assets::Scripts::Managers {
namespace {

using Core::ProjectPrefs;

engine::text::FormatArg ToFormatArg(const engine::Value& v) {
  using K = engine::Value::Kind;
  switch (v.kind()) {
    case K::Int16:
    case K::Int32:
    case K::Int64: return engine::text::FormatArg(v.ToInt64());
    case K::Float: return engine::text::FormatArg(v.Get<float>());
    case K::Double:
    case K::Decimal: return engine::text::FormatArg(v.ToDouble());
    case K::Bool: return engine::text::FormatArg(v.Get<bool>());
    default: return engine::text::FormatArg(v.ToString());
  }
}

template <class T>
T Parse(std::string_view key, const std::string& text) {
  std::optional<T> parsed;
  const char* typeName = "";
  if constexpr (std::is_same_v<T, int>) {
    parsed = engine::text::ParseInt32(text);
    typeName = "Int32";
  } else if constexpr (std::is_same_v<T, float>) {
    parsed = engine::text::ParseFloat(text);
    typeName = "Single";
  } else if constexpr (std::is_same_v<T, bool>) {
    parsed = engine::text::ParseBool(text);
    typeName = "Boolean";
  }
  if (!parsed)
    throw engine::FormatError(fmt::format("The configuration value '{}' of '{}' is not a valid {}", text, key, typeName));
  return *parsed;
}

}  // namespace

ConfigManager::ConfigManager() : ConfigManager(platform::RemoteConfig::Instance()) {}
ConfigManager::ConfigManager(platform::RemoteConfig& remote) : remote_(remote) {}
ConfigManager::~ConfigManager() = default;

void ConfigManager::Init() {
  // The queue already exists: work a service handed over from its
  // constructor (before this Init) stays queued.
  std::vector<std::pair<std::string, engine::text::FormatArg>> defaults;
  for (const auto& [key, value] : ProjectPrefs::GetPrefs()) defaults.emplace_back(key, ToFormatArg(value));
  remote_.SetDefaults(defaults);

  std::weak_ptr<int> alive = alive_;
  // Zero cache expiration: always ask the service.
  remote_.Fetch(std::chrono::seconds(0), [this, alive](const platform::FetchResult& result) {
    // On the service's thread: touch nothing here but the dispatcher.
    engine::MainThreadDispatcher::Instance().Enqueue([this, alive, result] {
      if (alive.lock()) CompleteFetch(result);
    });
  });
}

void ConfigManager::CompleteFetch(const platform::FetchResult& result) {
  // A failed or cancelled fetch keeps the defaults; the queued work runs
  // all the same.
  if (!result.IsFaulted() && !result.IsCanceled()) remote_.ActivateFetched();
  Initialized = true;
  // Taken out first: work that calls Safe from here runs at once instead of
  // joining the list being run.
  auto callbacks = std::exchange(FetchCallbacks, {});
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (const std::exception& e) {
      // One failing piece of work must not cost the others their refresh.
      engine::log::Error("Configuration work queued with Safe failed: {}", e.what());
    }
  }
}

void ConfigManager::Safe(bool redundant, std::function<void()> callback) {
  if (!callback) return;
  if (Initialized) {
    callback();
    return;
  }
  FetchCallbacks.push_back(callback);
  if (redundant) callback();
}

template <class T>
T ConfigManager::GetValue(std::string_view key, T defaultValue) const {
  std::vector<std::string> keys = remote_.Keys();
  if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
    std::string text = remote_.GetString(key);
    if constexpr (std::is_same_v<T, std::string>)
      return text;
    else
      return Parse<T>(key, text);
  }
  return ProjectPrefs::GetValue<T>(key, std::move(defaultValue));
}

int ConfigManager::GetInt(std::string_view key, int defaultValue) const { return GetValue<int>(key, defaultValue); }
float ConfigManager::GetFloat(std::string_view key, float defaultValue) const {
  return GetValue<float>(key, defaultValue);
}
bool ConfigManager::GetBool(std::string_view key, bool defaultValue) const {
  return GetValue<bool>(key, defaultValue);
}
std::string ConfigManager::GetString(std::string_view key, std::string defaultValue) const {
  return ProjectPrefs::Unescape(GetValue<std::string>(key, std::move(defaultValue)));
}

}  // namespace Assets::Scripts::Managers
