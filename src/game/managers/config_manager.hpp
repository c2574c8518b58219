#pragma once
// The configuration service: typed settings resolved from the remote
// configuration over the "prefs.ini" defaults over the caller's default.
//
// Init hands the INI defaults to the remote service and starts its one
// fetch. The fetch ends on the service's worker thread; the completion
// (activating the fetched values, marking the service initialised, running
// the work queued with Safe) is moved onto the main thread through the
// engine's main-thread dispatcher, so that it never races the getters or
// the game state the queued work touches.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/managers/i_manager.hpp"

namespace platform {
class RemoteConfig;
struct FetchResult;
}  // namespace platform

namespace Assets::Scripts::Managers {

class ConfigManager : public IManager {
 public:
  // On the process's remote-configuration service.
  ConfigManager();
  explicit ConfigManager(platform::RemoteConfig& remote);
  ~ConfigManager() override;

  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  // Runs `callback` once the remote values have arrived: at once when they
  // have; otherwise after the fetch, and also at once when `redundant` (work
  // with the defaults now, refresh when the remote values come).
  void Safe(bool redundant, std::function<void()> callback);

  // The remote value when the remote service knows the key (its defaults,
  // which include every "prefs.ini" key, or a fetched value), else the
  // "prefs.ini" value, else `defaultValue`. A remote text that does not read
  // as the asked type throws engine::FormatError.
  int GetInt(std::string_view key, int defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  bool GetBool(std::string_view key, bool defaultValue) const;
  // With "\n" and "\r" (backslash sequences) turned into line breaks.
  std::string GetString(std::string_view key, std::string defaultValue) const;

  // True once the fetch has ended, successfully or not.
  bool IsInitialized() const { return Initialized; }
  std::size_t QueuedCallbackCount() const { return FetchCallbacks.size(); }

 private:
  template <class T>
  T GetValue(std::string_view key, T defaultValue) const;
  void CompleteFetch(const platform::FetchResult& result);

  std::vector<std::function<void()>> FetchCallbacks;
  bool Initialized = false;
  platform::RemoteConfig& remote_;
  // Watched by the completion that the dispatcher runs later: a service
  // freed before then (tests reset the registry) is left alone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Assets::Scripts::Managers
