// The end of the shipped first level, fired directly on its exit trigger:
// what is scored and recorded (and in which order), the end panel's
// timeline, its buttons, the world whose next level opens, candies that are
// gone, the sugar meter counting the reward once and a world without
// celebrations.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../hud/hud_level.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/save_manager.hpp"
#include "game/core/tuxa_druv_qub_behaviour.hpp"
#include "hud/trophy_controller.hpp"
#include "levelflow/end_level_trigger_controller.hpp"
#include "mechanisms/machines/crates/candy_controller.hpp"
#include "mechanisms/machines/crates/crate_controller.hpp"

namespace levelflow_test {
namespace {

using hud_test::Vector3;
using Assets::Scripts::Managers::LevelManager;
using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;

// Fixture for firing the exit by hand. Each test lets the level settle with StartPlaying, takes
// its candies through Collect, then calls Exit().Execute() and steps frames to watch the panel.
// The helpers look their object up by path at each call, so they stay valid when a test tears the
// level down and sets it up again.
class EndLevelTest : public hud_test::HudLevelTest {
 protected:
  static constexpr const char* kPanel = "HudCamera/AnchorMiddleCenter/MenuFinalFase";
  static constexpr const char* kMeter = "HudCamera/AnchorLowerRight/SugarMeter";

  static EndLevelTriggerController& Exit() { return Get<EndLevelTriggerController>("TriggerFimFase"); }
  static CandyController& Candy(const std::string& name) { return Get<CandyController>("Doces/" + name); }
  // An empty child gives the panel itself; the path is built without a slash in that case.
  static engine::GameObject& Panel(const std::string& child = "") {
    return Object(child.empty() ? std::string(kPanel) : std::string(kPanel) + "/" + child);
  }
  static std::string MeterText() {
    return Get<engine::TextMesh>(std::string(kMeter) + "/Painel/Quantidade").shownText();
  }
  // Expected amounts go through the game's own formatter, so the meter tests compare amounts and
  // don't depend on how grams are written.
  static std::string Grams(int grams) { return Assets::Scripts::Core::TuxaDruvQubBehaviour::GetSugarAmountString(grams); }
  static std::string Score() { return Get<engine::TextMesh>(std::string(kPanel) + "/AreaColetaveis/Pontos").shownText(); }
  static SaveManager& Save() { return Managers::Get<SaveManager>(); }
  // Moves x and y only; the depth is read back from the character, so it stays in its own plane.
  static void Put(const std::string& who, float x, float y) {
    Char(who).SetPosition({x, y, Char(who).Z()});
    Char(who).ResetState();
  }
  // Tuxa steps onto the candy: collected at once.
  void Collect(const std::string& name) {
    // The position is copied before she moves. She first spends two frames 300 units to the left,
    // so that the step onto the candy is an arrival, wherever the previous Collect left her.
    const Vector3 at = Candy(name).transform().position();
    Put("Tuxa", at.x - 300, at.y);
    Frames(2);
    Put("Tuxa", at.x, at.y);
    // A result under the limit means the candy was taken in time. A failed ASSERT leaves only this
    // helper: the calling test runs on, and its later failures may just follow from this one.
    ASSERT_LT(FramesUntil([&] { return Candy(name).WasConsumed; }, 10), 10);
  }
  // The save events and the reports in one list, in the order they come.
  void FollowTheSave() {
    // These handlers write to the same list as the analytics reports, which is what lets a test
    // compare the order of save events and reports. Call it after SetUp, as it subscribes to the
    // save manager of that moment.
    Save().ScoreSet.Subscribe([this](const std::string& level, const Assets::Scripts::Model::ScoreInfo& s) {
      reports.push_back("score set " + level + " " + std::to_string(s.Score));
    });
    Save().LevelUnlocked.Subscribe([this](const std::string& level) { reports.push_back("unlocked " + level); });
    Save().SugarAmountChanged.Subscribe([this](int from, int to) {
      reports.push_back("sugar " + std::to_string(from) + " to " + std::to_string(to));
    });
  }
  // The document as it is written to the player's data folder now.
  std::string StoredFile() const {
    // Read from disk at each call, not from the manager's memory, so it shows what has really been
    // written. A file that can't be opened gives an empty string, and the searches in it then
    // fail.
    std::ifstream in(dataDir_ / engine::io::PreferencesStore::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Tells whether the sound is in the player's list, not when or how often it was played.
  static bool Played(const std::string& id) {
    for (const auto& r : engine::AudioPlayer::Get().played())
      if (r.id == id) return true;
    return false;
  }
  static int FlyingTrophies() {
    int n = 0;
    // An entry that no longer points to a trophy counts as zero.
    for (const auto& t : Exit().trophies) n += t ? static_cast<int>(t->FlyingCopies().size()) : 0;
    return n;
  }
};

TEST_F(EndLevelTest, TheLevelIsScoredRecordedReportedUnlockedPaidAndWrittenInThatOrder) {
  StartPlaying();
  Collect("Doce0");  // a lollipop, 200
  Collect("Doce1");  // a gummy bear, 300
  FollowTheSave();
  // Collecting the candies has already added lines of its own; they are dropped so that the list
  // holds only what Execute causes.
  reports.clear();
  Exit().Execute();
  EXPECT_EQ(reports, (std::vector<std::string>{"score set labFase01 500", "level_completed 500 500 best 110",
                                               "unlocked labFase02", "sugar 0 to 500"}));
  // Written at once: a crash now loses nothing.
  EXPECT_NE(StoredFile().find(R"(\"Name\":\"labFase01\",\"IsOpen\":true,\"CollectibleMask\":3,\"BestScore\":500)"),
            std::string::npos)
      << StoredFile();
  // In a raw string the backslashes are literal: the save data lies in the file with its quotes
  // escaped, so the search text must have them too.
  EXPECT_NE(StoredFile().find(R"(\"Sugar\":500)"), std::string::npos);
  EXPECT_TRUE(Menu().isHidden) << "the pause bar left";
  EXPECT_FLOAT_EQ(Menu().BarY(), GameMenuController::kHiddenY);
}

TEST_F(EndLevelTest, ScoresRewardsAndRecordsByRun) {
  struct Case {
    const char* what;
    std::vector<std::string> collect;
    int bestBefore;
    int score, reward;
    bool best;
    const char* flags;  // candies 0, 1 and 2 reported
    int mask;
  };
  // The reward is the rise over the old best, never below zero: 500 after 300 pays 200, 500 after
  // 600 pays 0. The mask has one bit per candy id (candies 0 and 1 give 1 + 2 = 3) and is replaced
  // only by a new best. A score of 0 against a best of 0 is not a new best.
  const std::vector<Case> cases = {
      {"nothing collected: 0, no best", {}, 0, 0, 0, false, "000", 4},
      {"a gummy bear alone", {"Doce1"}, 0, 300, 300, true, "010", 2},
      {"a new best pays the rise", {"Doce0", "Doce1"}, 300, 500, 200, true, "110", 3},
      {"no better than the best: nothing paid, the record stays", {"Doce0", "Doce1"}, 600, 500, 0, false, "110", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework sets up once per test, not once per case, so each case closes the level that
    // is open and starts a fresh one. The last one is closed by the framework's own TearDown.
    TearDown();
    SetUp();
    StartPlaying();
    // The old record must be in place before Execute, which compares against it. Mask 4 stands for
    // candy 2, which no case collects, so a 4 found afterwards proves that the record was left
    // alone.
    Save().Data.Levels.front().BestScore = c.bestBefore;
    Save().Data.Levels.front().CollectibleMask = 4;
    const int sugarBefore = Save().Data.Sugar;
    for (const std::string& name : c.collect) Collect(name);
    reports.clear();
    Exit().Execute();
    EXPECT_EQ(Exit().newScore.Score, c.score);
    EXPECT_EQ(Exit().newScore.SugarReward, c.reward);
    EXPECT_EQ(Exit().newScore.Best, c.best);
    EXPECT_EQ(Save().Data.Sugar, sugarBefore + c.reward);
    EXPECT_EQ(Save().GetScore("labFase01")->BestScore, std::max(c.bestBefore, c.score));
    EXPECT_EQ(Save().GetScore("labFase01")->CollectibleMask, c.mask);
    ASSERT_FALSE(reports.empty());
    // The save events are not followed here, so the first line is the completion report; its last
    // three characters are the candy flags.
    EXPECT_EQ(reports.front().substr(reports.front().size() - 3), c.flags);
    EXPECT_TRUE(Save().IsOpen("labFase02"));
    // The record badge stays hidden until the count is over, so it is read only after that.
    ASSERT_LT(FramesUntil([] { return Exit().scoreProgress >= 1; }, 900), 900);
    Frames(2);
    EXPECT_EQ(Score(), std::to_string(c.score));
    EXPECT_EQ(Panel("NewRecord").activeSelf(), c.best);
  }
}

TEST_F(EndLevelTest, WithNothingCollectedTheCountEndsAtTheZoomShowingZeroWithoutATick) {
  StartPlaying();
  Exit().Execute();
  // 58 frames are 0.97 s, just short of the zoom's end at 1 s. With no candy to fly in, the count
  // has nothing to wait for and is complete at 62 frames.
  Frames(58);
  EXPECT_LT(Exit().scoreProgress, 1);
  Frames(4);  // 1.03 s
  EXPECT_FLOAT_EQ(Exit().scoreProgress, 1);
  EXPECT_EQ(Score(), "0");
  EXPECT_FALSE(Played(EndLevelTriggerController::kScoreSound));
  EXPECT_EQ(FlyingTrophies(), 0);
}

TEST_F(EndLevelTest, ThePanelsTimelineWithThreeCandies) {
  StartPlaying();
  Collect("Doce0");
  Collect("Doce1");
  Collect("Doce2");
  Frames(30);  // the fades are over
  Exit().Execute();
  // Checked before any frame has run: Execute itself must show the panel at its small starting
  // scale.
  const float start = EndLevelTriggerController::kZoomStartScale;
  EXPECT_EQ(Panel().transform().localScale(), Vector3(start, start, start));
  EXPECT_TRUE(Panel().activeSelf());
  // The panel's slots, by candy id between its marks (-360 to 360).
  ASSERT_EQ(Exit().trophies.size(), 3u);
  // Three candies divide the 720 units into four gaps: ids 0, 1 and 2 stand at -180, 0 and 180.
  for (const auto& t : Exit().trophies)
    EXPECT_FLOAT_EQ(t->transform().localPosition().x, -360 + 720.0f * (t->Candy->CandyId + 1) / 4);

  // Seconds to the nearest whole frame: 0.68 s is 40.8, so frame 41.
  auto at = [&](double seconds) { return static_cast<int>(seconds * 60 + 0.5); };
  int frame = 0;
  // Times count from Execute, not from the previous call, so rounding doesn't add up: until(0.72)
  // after until(0.68) runs 43 - 41 = 2 frames. The times must rise from call to call.
  auto until = [&](double seconds) {
    Frames(at(seconds) - frame);
    frame = at(seconds);
  };
  until(0.68);
  EXPECT_FALSE(Get<engine::ParticleSystem>(std::string(kPanel) + "/ExplodeFolha").isPlaying());
  until(0.72);
  EXPECT_TRUE(Get<engine::ParticleSystem>(std::string(kPanel) + "/ExplodeFolha").isPlaying()) << "the burst at 0.7 s";
  until(0.98);
  EXPECT_EQ(FlyingTrophies(), 0);
  EXPECT_TRUE(Panel("AnimationContainer").transform().children().empty());
  until(1.02);
  EXPECT_EQ(Panel().transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(Panel("AnimationContainer").transform().children().size(), 1u) << "the celebration at 1 s";
  EXPECT_EQ(FlyingTrophies(), 1) << "the first candy flies in at 1 s";
  // Flights start 0.8 s apart and last 1.3 s, so they overlap: the second starts at 1.8 s while
  // the first is in the air until 2.3 s, and the third joins the second at 2.6 s.
  until(1.78);
  EXPECT_EQ(FlyingTrophies(), 1);
  until(1.82);
  EXPECT_EQ(FlyingTrophies(), 2) << "the second at 1.8 s";
  until(2.58);
  EXPECT_EQ(FlyingTrophies(), 1) << "the first landed at 2.3 s";
  until(2.62);
  EXPECT_EQ(FlyingTrophies(), 2) << "the third at 2.6 s";
  until(3.98);
  EXPECT_EQ(Score(), "0");
  // A wider margin than at the other marks, to give the count time to leave 0.
  until(4.3);
  EXPECT_NE(Score(), "0") << "the count starts at 4 s";
  EXPECT_TRUE(Played(EndLevelTriggerController::kScoreSound));
  until(8.45);
  EXPECT_FALSE(Panel("NewRecord").activeSelf());
  until(8.55);
  // 200 + 300 + 200 for the three candies.
  EXPECT_EQ(Score(), "700") << "and ends at 8.5 s";
  EXPECT_TRUE(Panel("NewRecord").activeSelf());
  until(9.1);
  EXPECT_EQ(Object(kMeter).transform().localPosition(), Vector3(-340, 0, 0)) << "the meter slid in";
  until(14.1);
  EXPECT_EQ(Object(kMeter).transform().localPosition(), Vector3(80, 0, 0)) << "and out again";
  EXPECT_NEAR(Get<engine::Sprite>(std::string(kPanel) + "/TelaCinza").color().a, 0.5, 1e-4)
      << "the background ends half dark";
}

TEST_F(EndLevelTest, TheMeterShowsTheStoredSugarThenCountsTheRewardInOnce) {
  StartPlaying();
  // Set before the exit fires, so that the amount before the reward is not zero and can be told
  // from the reward itself.
  Save().Data.Sugar = 1000;
  Collect("Doce0");
  Exit().Execute();
  // The save already holds 1200 when Execute returns, yet the meter must still show the old
  // amount, or the count would start from a sum that includes the reward.
  EXPECT_EQ(MeterText(), Grams(1000)) << "the stored sugar, before the reward";
  // Every amount the meter shows from now on: the reward is counted in once,
  // from the amount before it up to the amount stored.
  std::vector<std::string> shown{MeterText()};
  // 15 s, past the end of the whole timeline. Only changes are added, so a reward counted twice
  // would show up as amounts after 1200.
  for (int i = 0; i < 900; ++i) {
    Frames(1);
    if (MeterText() != shown.back()) shown.push_back(MeterText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{Grams(1000), Grams(1100), Grams(1200)}));
  EXPECT_EQ(Get<engine::TextMesh>(std::string(kMeter) + "/Painel/Soma").shownText(), "+200 g");
}

TEST_F(EndLevelTest, WithoutTheSugarMeterTheMeterNeitherSlidesNorCountsTheReward) {
  Assets::Scripts::Core::GameContext::SugarMeterEnabled = false;
  StartPlaying();
  Save().Data.Sugar = 1000;
  Collect("Doce0");
  Exit().Execute();
  EXPECT_TRUE(Object(kMeter).activeSelf()) << "made active and refreshed all the same";
  EXPECT_EQ(MeterText(), Grams(1000));
  ASSERT_LT(FramesUntil([] { return Exit().scoreProgress >= 1; }, 600), 600);
  // Over 3 s more, though the meter slides in within 0.6 s of the count's end when it is enabled:
  // a slide or a count would have shown by now.
  Frames(200);
  EXPECT_EQ(MeterText(), Grams(1000)) << "no count";
  EXPECT_EQ(Get<engine::TextMesh>(std::string(kMeter) + "/Painel/Soma").shownText(), "");
  EXPECT_EQ(Object(kMeter).transform().localPosition(), Vector3(80, 0, 0));
}

TEST_F(EndLevelTest, EachCandyIdCountsOnceAndACandyThatIsGoneNotAtAll) {
  // A crate holding candy 3: when it breaks the candy is let out where it
  // broke, and counts only once it is taken.
  engine::GameObject& crate = *engine::Instantiate(*engine::io::Resources::Load("Crate"), Vector3(2400, 60, 65)).get();
  engine::GameObject& bonus = *engine::CreateGameObject("Bonus", &crate.transform()).get();
  CandyController& freed =
      *engine::Instantiate(*engine::io::Resources::Load("Candy"), &bonus.transform()).get()->GetComponent<CandyController>();
  // The id is given before playing starts, so the HUD takes this candy in as a fourth one beside
  // the level's three.
  freed.CandyId = 3;
  StartPlaying();
  ASSERT_EQ(Menu().Candies().size(), 4u);
  crate.GetComponent<CrateController>()->DestroyCrate();
  Frames(30);
  ASSERT_TRUE(freed.IsCollectable());
  // Read only after the crate broke, as the candy is let out there. Collect can't be used: it
  // looks for candies under "Doces".
  const Vector3 at = freed.transform().position();
  Put("Tuxa", at.x, at.y);
  ASSERT_LT(FramesUntil([&] { return freed.WasConsumed; }, 10), 10);
  // Its bar trophy is gone: it is scored all the same.
  engine::Destroy(&Menu().Trophies().back()->gameObject());

  // Doce1 is worth 300, so the total tells which of the two was counted: the first gives 200 + 200
  // = 400 with candy 3, the second would give 500.
  Candy("Doce1").CandyId = 0;  // a second candy 0
  Collect("Doce0");
  Collect("Doce1");
  Collect("Doce2");
  engine::Destroy(&Candy("Doce2").gameObject());  // taken, then gone
  Frames(1);
  Exit().Execute();
  EXPECT_EQ(Exit().newScore.Score, 200 + 200) << "candy 0 once (the first), candy 3; not the gone candy 2";
  // Bit 0 for candy 0 and bit 3 for candy 3, 9 in all; the gone candy 2 would have added 4.
  EXPECT_EQ(Save().GetScore("labFase01")->CollectibleMask, 1 | 8);
  Frames(60 * 4);
  std::vector<int> shown;
  // Both remaining slots belong to candies with id 0, but only the scored one may show its candy:
  // the result is one 0, not two.
  for (const auto& t : Exit().trophies)
    if (t->ShowsCandy()) shown.push_back(t->Candy->CandyId);
  EXPECT_EQ(shown, std::vector<int>{0}) << "only scored candies with a slot fly in";
  EXPECT_EQ(Exit().trophies.size(), 2u) << "no panel slot for a gone candy or one without a bar trophy";
}

TEST_F(EndLevelTest, TheButtonsGoOnRestartOrReturnAsTheNextLevelAllows) {
  struct Case {
    const char* what;
    bool registerNext;
    bool backToMenu;
    const char* button;
    bool dimmed;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"no next level: dimmed, continue returns", false, false, "BotaoContinue", true,
       {"menu End Level Menu", "load SeletorFasesMundial"}},
      {"the open next level", true, false, "BotaoContinue", false, {"load labFase02"}},
      {"ShouldGoBackToMenu returns even so", true, true, "BotaoContinue", false,
       {"menu End Level Menu", "load SeletorFasesMundial"}},
      {"restart", true, false, "BotaoRestart", false, {"reload End Level Menu", "load labFase01"}},
      {"back", true, false, "BotaoSai", false, {"menu End Level Menu", "load SeletorFasesMundial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto& rt = engine::Runtime::Instance();
    // The build list is extended, not replaced, so the first level keeps its index. The next level
    // and the level selector are added for the loads that the buttons ask for.
    std::vector<std::string> list = rt.buildList();
    list.push_back("labFase02");
    list.push_back(LevelManager::LevelSelector);
    rt.SetBuildList(list);
    StartPlaying();
    // The next level is registered under the index right after the finished level's. Without this
    // entry there is none to go on to, and the continue button is dimmed.
    if (c.registerNext) Managers::Get<LevelManager>().RegisterLevel(rt.BuildIndexOf("labFase01") + 1, "labFase02");
    // Set before Execute, as are the levels, because the button's tint is read as soon as Execute
    // returns.
    Exit().ShouldGoBackToMenu = c.backToMenu;
    Exit().Execute();
    const std::string buttons = std::string(kPanel) + "/AreaBotoes/";
    const engine::Color tint = Get<engine::Sprite>(buttons + "BotaoContinue/Botao").color();
    EXPECT_EQ(tint == engine::Color(0.6f, 0.6f, 0.6f, 1), c.dimmed);
    // Drops the reports of the level's end, so that only what the click causes is compared.
    reports.clear();
    // Loads join the analytics lines in one list, which also checks that leaving or restarting is
    // reported before the load begins. Going on to the next level has no such line.
    Managers::Get<LevelManager>().BeforeLoadLevel.Subscribe(
        [this](const std::string&, const std::string& next) { reports.push_back("load " + next); });
    Click(buttons + c.button);
    EXPECT_EQ(reports, c.expected);
  }
}

TEST_F(EndLevelTest, TheNextLevelOpensInTheFinishedLevelsWorldWhateverWorldWasLastChosen) {
  // Stored before playing starts. The second check below catches an unlock that follows this
  // stored choice instead of the level just finished.
  engine::io::PreferencesStore::Instance().Plain().SetInt("World", 2);
  StartPlaying();
  Exit().Execute();
  EXPECT_TRUE(Save().IsOpen("labFase02"));
  EXPECT_FALSE(Save().IsOpen("esgotoFase02"));
}

TEST_F(EndLevelTest, AWorldWithoutCelebrationsEndsItsLevelsAllTheSame) {
  LoadFixture("esgotoFase01");
  StartPlaying();
  // The shipped worlds all have theirs: the panel looks in an empty folder.
  const std::filesystem::path assets = engine::io::Resources::Root();
  // Changed only after the level is loaded and settled, since that needs the real assets. The root
  // is shared by the whole program, so it is put back before the checks; later loads would
  // otherwise look in the empty folder.
  engine::io::Resources::SetRoot(Folder());
  Exit().Execute();
  // 1.17 s, past the moment at 1 s when a celebration would have been added.
  Frames(70);
  engine::io::Resources::SetRoot(assets);
  EXPECT_EQ(Panel().transform().localScale(), Vector3(1, 1, 1));
  EXPECT_TRUE(Panel("AnimationContainer").transform().children().empty());
  EXPECT_TRUE(Save().IsOpen("esgotoFase02"));
  EXPECT_EQ(Score(), "0");
}

}  // namespace
}  // namespace levelflow_test
