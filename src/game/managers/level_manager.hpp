#pragma once
// Level loading by name, announced before and after every load request,
// and the level registry that tells which level follows which.
//
// The registry maps a level id to its scene name; the selector scene's
// level cards register every level under its scene's build index, so that
// the next level is the one registered under the current build index + 1.
// The first registration of an id wins.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/managers/i_manager.hpp"
#include "game/managers/level_event_handler.hpp"

namespace Assets::Scripts::Managers {

class LevelManager : public IManager {
 public:
  static constexpr const char* LevelSelector = "SeletorFasesMundial";

  // Build index of the scene that was current when the last load was asked
  // for; -1 after Init.
  int LastLoadedLevelIndex = -1;
  // Raised around every load request, while the old scene's objects still
  // exist (the engine swaps scenes at the end of the frame).
  LevelEventHandler BeforeLoadLevel;
  LevelEventHandler AfterLoadLevel;

  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  // Adds the pair unless the id is registered already.
  void RegisterLevel(int id, const std::string& name);
  std::optional<std::string> GetLevelName(int id) const;
  // Every registered name starting with the prefix, sorted by name.
  std::vector<std::string> GetWorldLevels(std::string_view worldPrefix) const;
  // The level registered under the current scene's build index + 1.
  std::optional<std::string> GetNextLevelName() const;

  // Raises BeforeLoadLevel (current scene, levelName), asks the engine for
  // the load and raises AfterLoadLevel with the same names. A name the
  // engine cannot load (empty, or missing from the build list) is logged
  // and raises nothing, so that the running level keeps its checkpoint.
  void LoadLevel(const std::string& levelName);
  void LoadNextLevel();
  void ReloadLevel();
  void LoadLevelSelector();

 private:
  std::map<int, std::string> levelNames;
};

}  // namespace Assets::Scripts::Managers
