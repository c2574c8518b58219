/*
 * Forwards each static call to the registered ConfigManager through a pointer kept between calls,
 * so the registry is searched again only when its generation changes.
 */
#include "game/managers/configs.hpp"

#include <cstdint>
#include <utility>

#include "game/managers/managers.hpp"

namespace Assets::Scripts::Managers {
namespace {
struct Cache {
  ConfigManager* configs = nullptr;
  std::uint64_t generation = 0;
};
Cache& TheCache() {
  // Built on the first call, so it is ready even for callers that run during static
  // initialisation.
  static Cache cache;
  return cache;
}
}  // namespace

ConfigManager& Configs::configs() {
  Cache& c = TheCache();
  // The generation is compared before the pointer is used: after a reset it may name a service
  // that is gone.
  if (!c.configs || c.generation != Managers::Generation()) {
    c.configs = &Managers::Get<ConfigManager>();
    c.generation = Managers::Generation();
  }
  return *c.configs;
}

void Configs::Safe(bool redundant, std::function<void()> callback) { configs().Safe(redundant, std::move(callback)); }
std::string Configs::GetString(std::string_view key, std::string defaultValue) {
  return configs().GetString(key, std::move(defaultValue));
}
int Configs::GetInt(std::string_view key, int defaultValue) { return configs().GetInt(key, defaultValue); }
float Configs::GetFloat(std::string_view key, float defaultValue) { return configs().GetFloat(key, defaultValue); }
bool Configs::GetBool(std::string_view key, bool defaultValue) { return configs().GetBool(key, defaultValue); }

}  // namespace Assets::Scripts::Managers
