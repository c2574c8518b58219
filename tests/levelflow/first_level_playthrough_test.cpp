// The first level played from its start to its exit by its input script
// (tests/levels/labFase01.json), headless, as a player plays it: the calls
// the exit makes and their order, the end panel, and the player's progress
// after quitting and starting the game again.

#include <gtest/gtest.h>

#include "../hud/hud_level.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/managers/save_manager.hpp"
#include "levelflow/end_level_trigger_controller.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"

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

  // Walking there takes the three of them about twenty seconds.
  const int reached = FramesUntil([] { return !Exit().IsActive; }, 1800);
  ASSERT_LE(reached, 1800) << "the characters never stood together in the exit";
  EXPECT_EQ(reports, (std::vector<std::string>{"candy 0 Qub", "candy 1 Qub", "score set labFase01 500",
                                               "level_completed 500 500 best 110", "unlocked labFase02",
                                               "sugar 0 to 500"}));
  EXPECT_FALSE(Object("Doces/Doce2").GetComponent<CandyController>()->WasConsumed) << "the candy on the step stays";

  // The end panel: two candies fly in from 1 s, the score counts from 3 s
  // to 6 s; the HUD has gone.
  EXPECT_TRUE(Object(kPanel).activeSelf());
  EXPECT_TRUE(Menu().isHidden);
  Frames(60 * 3 - 2);
  EXPECT_EQ(Get<engine::TextMesh>(std::string(kPanel) + "/AreaColetaveis/Pontos").shownText(), "0");
  Frames(60 * 3 + 10);
  EXPECT_EQ(Get<engine::TextMesh>(std::string(kPanel) + "/AreaColetaveis/Pontos").shownText(), "500");
  EXPECT_TRUE(Object(std::string(kPanel) + "/NewRecord").activeSelf());
  EXPECT_EQ(Wheel().transform().localPosition(), Vector3(-180, 180, 20)) << "the wheel slid away";

  // The script quits; the next start finds the progress.
  ASSERT_LT(FramesUntil([] { return engine::Runtime::Instance().quitRequested(); }, 2700), 2700);
  QuitAndStartAgain();
  const SaveManager::GameData& data = Save().Data;
  EXPECT_EQ(data.Sugar, 500);
  ASSERT_EQ(data.Levels.size(), 2u);
  EXPECT_EQ(data.Levels[0], (SaveManager::LevelInfo{"labFase01", true, 3, 500}));
  EXPECT_EQ(data.Levels[1], (SaveManager::LevelInfo{"labFase02", true, 0, 0}));
}

}  // namespace
}  // namespace levelflow_test
