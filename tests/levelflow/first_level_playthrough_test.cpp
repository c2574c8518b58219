// The first level played from its start to its exit by its input script
// (tests/levels/labFase01.json), headless, as a player plays it: the calls
// the exit makes and their order, the end panel, and the player's progress
// after quitting and starting the game again.

#include <gtest/gtest.h>

#include "../hud/hud_level.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/managers/save_manager.hpp"
#include "levelflow/end_level_trigger_controller.hpp"

namespace levelflow_test {
namespace {

using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;
using hud_test::Vector3;

class FirstLevelPlaythrough : public hud_test::HudLevelTest {
 protected:
  static constexpr const char* kPanel = "HudCamera/AnchorMiddleCenter/MenuFinalFase";
  static EndLevelTriggerController& Exit() { return Get<EndLevelTriggerController>("TriggerFimFase"); }
  static SaveManager& Save() { return Managers::Get<SaveManager>(); }
};

TEST_F(FirstLevelPlaythrough, TheScriptReachesTheExitAndTheProgressSurvivesASecondStart) {
  ASSERT_TRUE(input().LoadScript(hud_test::SourceDir() / "tests/levels/labFase01.json"));
  Save().ScoreSet.Subscribe([this](const std::string& level, const Assets::Scripts::Model::ScoreInfo& s) {
    reports.push_back("score set " + level + " " + std::to_string(s.Score));
  });
  Save().LevelUnlocked.Subscribe([this](const std::string& level) { reports.push_back("unlocked " + level); });
  Save().SugarAmountChanged.Subscribe([this](int from, int to) {
    reports.push_back("sugar " + std::to_string(from) + " to " + std::to_string(to));
  });

  // The solve script takes about eighty seconds: Qub's detour to the nook,
  // the two levers and doors, the closet.
  const int reached = FramesUntil([] { return !Exit().IsActive; }, 6000);
  ASSERT_LE(reached, 6000) << "the characters never stood together in the exit";
  EXPECT_EQ(reports, (std::vector<std::string>{"candy 0 Qub", "candy 1 Druv", "candy 2 Tuxa",
                                               "score set labFase01 700", "level_completed 700 700 best 111",
                                               "unlocked labFase02", "sugar 0 to 700"}));

  // The end panel: three candies fly in from 1 s, the score counts from 4 s
  // to 8.5 s; the HUD has gone.
  EXPECT_TRUE(Object(kPanel).activeSelf());
  EXPECT_TRUE(Menu().isHidden);
  Frames(60 * 4 - 2);
  EXPECT_EQ(Get<engine::TextMesh>(std::string(kPanel) + "/AreaColetaveis/Pontos").shownText(), "0");
  Frames(60 * 9 / 2 + 10);
  EXPECT_EQ(Get<engine::TextMesh>(std::string(kPanel) + "/AreaColetaveis/Pontos").shownText(), "700");
  EXPECT_TRUE(Object(std::string(kPanel) + "/NewRecord").activeSelf());
  EXPECT_EQ(Wheel().transform().localPosition(), Vector3(-180, 180, 20)) << "the wheel slid away";

  // The player quits; the next start finds the progress.
  QuitAndStartAgain();
  const SaveManager::GameData& data = Save().Data;
  EXPECT_EQ(data.Sugar, 700);
  ASSERT_EQ(data.Levels.size(), 2u);
  EXPECT_EQ(data.Levels[0], (SaveManager::LevelInfo{"labFase01", true, 7, 700}));
  EXPECT_EQ(data.Levels[1], (SaveManager::LevelInfo{"labFase02", true, 0, 0}));
}

}  // namespace
}  // namespace levelflow_test
