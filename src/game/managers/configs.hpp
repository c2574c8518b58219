#pragma once
// The static face of the configuration service, used by every caller:
//   int cost = Configs::GetInt("UnlockLevel", 1000);
//   Configs::Safe(true, [this] { minimumSessions = Configs::GetInt("RateUs_MinSessions", 3); });

#include <functional>
#include <string>
#include <string_view>

#include "game/managers/config_manager.hpp"

namespace Assets::Scripts::Managers {

class Configs {
 public:
  static void Safe(bool redundant, std::function<void()> callback);
  static std::string GetString(std::string_view key, std::string defaultValue);
  static int GetInt(std::string_view key, int defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue);

 private:
  // Looked up through the registry on first use and kept (looked up again
  // after the registry was reset).
  static ConfigManager& configs();
};

}  // namespace Assets::Scripts::Managers
