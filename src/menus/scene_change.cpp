/*
 * Checks a requested scene name and hands it to the LevelManager, so a request without a name ends
 * in a warning, not a load.
 */
#include "menus/scene_change.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/managers.hpp"

namespace menus {

bool LoadThroughLevelManager(const std::optional<std::string>& name, std::string_view who) {
  // The missing case is tested first, since name->empty() needs a value to look at.
  if (!name || name->empty()) {
    engine::log::Warning("{}: no scene to load; staying in '{}'", who, CurrentSceneName());
    return false;
  }
  Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::LevelManager>().LoadLevel(*name);
  return true;
}

std::string CurrentSceneName() { return engine::Runtime::Instance().activeScene().name(); }

}  // namespace menus
