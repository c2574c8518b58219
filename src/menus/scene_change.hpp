#pragma once
// Scene changes asked for by the menus' buttons, through the level loader
// (its before and after events go out), with a request that names no scene
// logged and dropped, so that the player stays where they are.

#include <optional>
#include <string>
#include <string_view>

namespace menus {

// Loads `name` through the level loader; an empty or missing name is
// logged with `who` and nothing happens. Whether a load was asked for.
bool LoadThroughLevelManager(const std::optional<std::string>& name, std::string_view who);
// The current scene's name.
std::string CurrentSceneName();

}  // namespace menus
