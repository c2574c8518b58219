#include "game/managers/level_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace Assets::Scripts::Managers {

void LevelManager::Init() {
  LastLoadedLevelIndex = -1;
  levelNames.clear();
}

void LevelManager::RegisterLevel(int id, const std::string& name) { levelNames.try_emplace(id, name); }

std::optional<std::string> LevelManager::GetLevelName(int id) const {
  auto it = levelNames.find(id);
  if (it == levelNames.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> LevelManager::GetWorldLevels(std::string_view worldPrefix) const {
  std::vector<std::string> names;
  for (const auto& [id, name] : levelNames)
    if (name.starts_with(worldPrefix)) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> LevelManager::GetNextLevelName() const {
  return GetLevelName(engine::Runtime::Instance().activeScene().buildIndex() + 1);
}

void LevelManager::LoadLevel(const std::string& levelName) {
  engine::Runtime& runtime = engine::Runtime::Instance();
  // Announcing a load the engine is going to refuse would empty the
  // controller cache and forget the checkpoint of a level that goes on.
  if (levelName.empty()) {
    engine::log::Error("LevelManager: there is no level to load; the current level goes on");
    return;
  }
  if (!runtime.buildList().empty() && runtime.BuildIndexOf(levelName) < 0) {
    engine::log::Error("LevelManager: level '{}' is not in the build list; the current level goes on", levelName);
    return;
  }
  const std::string previous = runtime.activeScene().name();
  BeforeLoadLevel.Invoke(previous, levelName);
  LastLoadedLevelIndex = runtime.activeScene().buildIndex();
  runtime.LoadScene(levelName);
  // Memory is reclaimed by ownership as the old scene is freed: nothing to
  // ask for here.
  AfterLoadLevel.Invoke(previous, levelName);
}

void LevelManager::LoadNextLevel() { LoadLevel(GetNextLevelName().value_or(std::string())); }

void LevelManager::ReloadLevel() { LoadLevel(engine::Runtime::Instance().activeScene().name()); }

void LevelManager::LoadLevelSelector() { LoadLevel(LevelSelector); }

}  // namespace Assets::Scripts::Managers
