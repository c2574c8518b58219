// Every level is solvable: its solve script (tests/levels/<level>.json, an
// input script) is played headless from the level's start, as the
// executable plays it, and must reach the exit with all three candies. Then
// the player quits and starts again, and the save document holds the best
// score and the candy mask; for a level of the build list, the next level
// is open too.
//
// One case per solve script whose level is in assets/scenes, in the build
// list or not yet, named after the level, so that a level designer sees
// which level fails and can play a level before it joins the build: CTest
// runs them one by one (`ctest -R SolveScript.*labFase01`).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "game/managers/save_manager.hpp"
#include "../support/log_watch.hpp"
#include "level_run.hpp"
#include "levelflow/end_level_trigger_controller.hpp"

namespace levels_test {
namespace {

using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;

// The scenes of the build list, in order.
std::vector<std::string> BuildList() {
  std::ifstream in(AssetsDir() / "build.json");
  const nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> scenes;
  if (build.is_object() && build.contains("scenes"))
    for (const auto& s : build["scenes"])
      if (s.is_string()) scenes.push_back(s.get<std::string>());
  return scenes;
}

bool IsLevel(const std::string& scene) { return EndLevelTriggerController::WorldOfLevel(scene).has_value(); }

bool InTheBuild(const std::string& scene) {
  const std::vector<std::string> scenes = BuildList();
  return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

std::filesystem::path SolveScript(const std::string& level) { return SourceDir() / "tests/levels" / (level + ".json"); }

// The levels that have a solve script and a scene, in name order.
std::vector<std::string> SolvableLevels() {
  std::vector<std::string> levels;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "tests/levels", error)) {
    if (entry.path().extension() != ".json") continue;
    const std::string scene = entry.path().stem().string();
    if (IsLevel(scene) && std::filesystem::is_regular_file(AssetsDir() / "scenes" / (scene + ".json")))
      levels.push_back(scene);
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// The level a finished level opens: the next number of its world (the last
// level of a world opens the next world another way).
std::optional<std::string> NextInWorld(const std::string& level) {
  const std::size_t at = level.rfind("Fase");
  if (at == std::string::npos) return std::nullopt;
  const int number = std::atoi(level.c_str() + at + 4);
  if (number < 1 || number >= 6) return std::nullopt;
  const std::string next = std::to_string(number + 1);
  return level.substr(0, at + 4) + (next.size() < 2 ? "0" : "") + next;
}

// A script's events run at most ten minutes; a level's end comes within
// twenty seconds of its last event.
constexpr int kFramesAfterTheScript = 20 * 60;
constexpr int kFrameLimit = 36000;

class SolveScriptTest : public LevelRun, public ::testing::WithParamInterface<std::string> {};

TEST_P(SolveScriptTest, ReachesTheExitWithEveryCandy) {
  const std::string level = GetParam();
  ASSERT_TRUE(std::filesystem::is_regular_file(SolveScript(level))) << "no solve script " << SolveScript(level);
  // A level plays clean: nothing it loads or does while played is logged as
  // a warning or an error.
  const test_support::LogWatch watch;
  ASSERT_TRUE(Start(level, SolveScript(level)));

  EndLevelTriggerController* exit = FindFirst<EndLevelTriggerController>();
  ASSERT_NE(exit, nullptr) << level << " has no exit";
  std::vector<Assets::Scripts::Model::ScoreInfo> scored;
  std::vector<std::string> unlocked;
  auto& save = Managers::Get<SaveManager>();
  // The player has reached the level: it is open in the save, as finishing
  // the level before it leaves it (a fresh save opens only the first).
  save.UnlockLevel(level);
  const auto scoreToken = save.ScoreSet.Subscribe(
      [&](const std::string& name, const Assets::Scripts::Model::ScoreInfo& s) {
        if (name == level) scored.push_back(s);
      });
  const auto unlockToken = save.LevelUnlocked.Subscribe([&](const std::string& name) { unlocked.push_back(name); });

  int afterScript = 0;
  for (int frame = 0; frame < kFrameLimit && scored.empty() && afterScript < kFramesAfterTheScript; ++frame) {
    Frames(1);
    if (engine::Input::Get().scriptFinished()) ++afterScript;
  }
  save.ScoreSet.Unsubscribe(scoreToken);
  save.LevelUnlocked.Unsubscribe(unlockToken);
  ASSERT_EQ(scored.size(), 1u) << "the exit never fired; " << WhereTheRunStands();
  EXPECT_FALSE(exit->IsActive);
  EXPECT_EQ(exit->scoredCandies.size(), 3u) << "candies scored; " << WhereTheRunStands();
  const int score = scored.front().Score;
  EXPECT_GT(score, 0);

  ASSERT_TRUE(QuitAndStartAgain());
  const std::optional<SaveManager::LevelInfo> record = Managers::Get<SaveManager>().GetScore(level);
  ASSERT_TRUE(record) << "the save document has no record of " << level;
  EXPECT_TRUE(record->IsOpen);
  EXPECT_EQ(record->CollectibleMask, 0b111) << "the three candies";
  EXPECT_EQ(record->BestScore, score);
  if (InTheBuild(level)) {
    if (const std::optional<std::string> next = NextInWorld(level)) {
      EXPECT_EQ(unlocked, std::vector<std::string>{*next});
    }
  }
  for (const std::string& name : unlocked) EXPECT_TRUE(Managers::Get<SaveManager>().IsOpen(name)) << name;
  EXPECT_EQ(watch.Problems(), std::vector<std::string>{}) << level << " logged warnings or errors while played";
}

INSTANTIATE_TEST_SUITE_P(Levels, SolveScriptTest, ::testing::ValuesIn(SolvableLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A level joins the build only with a solve script that plays it.
TEST(SolveScripts, EveryLevelOfTheBuildHasASolveScript) {
  std::vector<std::string> levels;
  for (const std::string& scene : BuildList())
    if (IsLevel(scene)) levels.push_back(scene);
  EXPECT_FALSE(levels.empty()) << "no level in assets/build.json";
  for (const std::string& level : levels)
    EXPECT_TRUE(std::filesystem::is_regular_file(SolveScript(level))) << level << ": no " << SolveScript(level);
}

}  // namespace
}  // namespace levels_test
