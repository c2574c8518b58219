// Level loading: the registry, the next level by build index, the events
// around every load request, and the build-wide context.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/game_context.hpp"
#include "game_core_test_support.hpp"

namespace game_core_test {
namespace {

using Assets::Scripts::Core::GameContext;

// Drives LevelManager over a build list of empty scenes and records each announced load as a line
// of text, so a test can compare the whole order of events at once. A request raises the before
// and after events immediately, while the scene itself changes only in the next Step. Build
// indices tie the parts together: RegisterCards uses them as level ids, and the next level is
// looked up under the active scene's index plus one. LoadSceneNow places a test in a starting
// scene without adding to the recorded events.
class LevelManagerTest : public GameCoreTest {
 protected:
  void SetUp() override {
    GameCoreTest::SetUp();
    // The order fixes the build indices: Splash is 0, the selector 1, credits 2, and the three
    // levels 3, 4 and 5. RegisterCards and the expected LastLoadedLevelIndex values depend on it.
    UseEmptyScenes({"Splash", "SeletorFasesMundial", "credits", "labFase01", "labFase02", "esgotoFase01"});
    // Subscribing has to follow the base SetUp, which registers the managers.
    levels().BeforeLoadLevel.Subscribe([this](const std::string& a, const std::string& b) {
      events.push_back("before " + a + " -> " + b);
    });
    levels().AfterLoadLevel.Subscribe([this](const std::string& a, const std::string& b) {
      events.push_back("after " + a + " -> " + b);
      sceneAtAfter = runtime().activeScene().name();
    });
  }
  // Each id equals the scene's position in the build list above; a different id would break the
  // step from one level to the next.
  void RegisterCards() {
    levels().RegisterLevel(3, "labFase01");
    levels().RegisterLevel(4, "labFase02");
    levels().RegisterLevel(5, "esgotoFase01");
  }

  std::vector<std::string> events;
  // Name of the scene that was active when the after event was raised, which shows whether the
  // swap had already happened.
  std::string sceneAtAfter;
};

TEST_F(LevelManagerTest, StartsWithAnEmptyRegistryAndNoLoad) {
  EXPECT_EQ(levels().LastLoadedLevelIndex, -1);
  EXPECT_EQ(levels().GetLevelName(3), std::nullopt);
  EXPECT_STREQ(LevelManager::LevelSelector, "SeletorFasesMundial");
}

// A second registration of the same id is ignored rather than replacing the name.
TEST_F(LevelManagerTest, TheFirstRegistrationOfAnIdWins) {
  levels().RegisterLevel(7, "labFase05");
  levels().RegisterLevel(7, "aeroFase01");
  EXPECT_EQ(levels().GetLevelName(7), "labFase05");
}

TEST_F(LevelManagerTest, NextLevelIsTheOneRegisteredUnderTheNextBuildIndex) {
  RegisterCards();
  struct Case {
    const char* scene;
    std::optional<std::string> next;
  };
  // labFase01 is at index 3, so its next is id 4. esgotoFase01 at 5 finds no id 6. The selector at
  // 1 is followed in the build list by credits at 2, but that was never registered, so it has no
  // next level either.
  for (const Case& c : {Case{"labFase01", "labFase02"}, Case{"labFase02", "esgotoFase01"},
                        Case{"esgotoFase01", std::nullopt}, Case{"SeletorFasesMundial", std::nullopt}}) {
    ASSERT_TRUE(runtime().LoadSceneNow(c.scene));
    EXPECT_EQ(levels().GetNextLevelName(), c.next) << c.scene;
  }
}

// Names are registered out of order, so returning them in order of registration would put
// esgotoFase02 first. A prefix that matches nothing gives an empty list.
TEST_F(LevelManagerTest, WorldLevelsAreTheRegisteredNamesWithThePrefixSortedByName) {
  levels().RegisterLevel(9, "esgotoFase02");
  levels().RegisterLevel(3, "labFase01");
  levels().RegisterLevel(8, "esgotoFase01");
  levels().RegisterLevel(12, "esgotoFase10");
  EXPECT_EQ(levels().GetWorldLevels("esgoto"),
            (std::vector<std::string>{"esgotoFase01", "esgotoFase02", "esgotoFase10"}));
  EXPECT_TRUE(levels().GetWorldLevels("aero").empty());
}

TEST_F(LevelManagerTest, ALoadIsAnnouncedAroundTheRequestWhileTheOldSceneStillExists) {
  ASSERT_TRUE(runtime().LoadSceneNow("labFase01"));
  levels().LoadLevel("labFase02");
  EXPECT_EQ(events, (std::vector<std::string>{"before labFase01 -> labFase02", "after labFase01 -> labFase02"}));
  EXPECT_EQ(sceneAtAfter, "labFase01") << "the engine swaps scenes at the end of the frame";
  // The index is that of the level being left, labFase01 at 3, and not of the target at 4.
  EXPECT_EQ(levels().LastLoadedLevelIndex, 3);
  Step();
  EXPECT_EQ(runtime().activeScene().name(), "labFase02");
}

TEST_F(LevelManagerTest, ReloadNextAndSelectorLoadThroughTheSameEvents) {
  RegisterCards();
  ASSERT_TRUE(runtime().LoadSceneNow("labFase01"));
  levels().ReloadLevel();
  // Each request is completed by a Step before the next one, since the origin and the next level
  // are read from the active scene. Without the Step after LoadNextLevel, the selector's events
  // would still name labFase01 as the origin.
  Step();
  levels().LoadNextLevel();
  Step();
  levels().LoadLevelSelector();
  Step();
  EXPECT_EQ(runtime().activeScene().name(), "SeletorFasesMundial");
  EXPECT_EQ(events, (std::vector<std::string>{
                        "before labFase01 -> labFase01", "after labFase01 -> labFase01",
                        "before labFase01 -> labFase02", "after labFase01 -> labFase02",
                        "before labFase02 -> SeletorFasesMundial", "after labFase02 -> SeletorFasesMundial"}));
  // The last load left labFase02, which is at index 4.
  EXPECT_EQ(levels().LastLoadedLevelIndex, 4);
}

// Announcing a load that cannot happen would forget the checkpoint of the
// level that goes on (and clear its controllers, show an advert ...).
TEST_F(LevelManagerTest, ALoadTheEngineWouldRefuseIsLoggedAndAnnouncesNothing) {
  ASSERT_TRUE(runtime().LoadSceneNow("esgotoFase01"));
  runtime().activeScene().CreateObject("Door").AddComponent<TrackableBehaviour>();
  // The checkpoint needs to exist before the refused loads, so that the final check can tell
  // whether they discarded it.
  checkpoints().SetCheckpoint();
  engine::log::Capture log;
  // The active scene is at index 5 and id 6 is not registered. The following request fails for
  // another reason: its name is not in the build list. Each logs one error.
  levels().LoadNextLevel();  // nothing registered after the last level
  levels().LoadLevel("aeroFase09");
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(levels().LastLoadedLevelIndex, -1);
  EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 2u) << testing::PrintToString(log.Texts());
  // A full frame shows that no swap was left pending by either request.
  Step();
  EXPECT_EQ(runtime().activeScene().name(), "esgotoFase01");
  EXPECT_TRUE(checkpoints().LoadCheckpoint()) << "the running level keeps its checkpoint";
}

// Only worlds 1 to 3 have a prefix; zero, negative and higher numbers give an empty string. The
// flags are read as they stand, with no reset here, so a test in the same process that changes
// them has to put them back.
TEST(GameContextTest, WorldPrefixesAndStartValues) {
  for (auto [world, prefix] : std::vector<std::pair<int, std::string>>{
           {1, "lab"}, {2, "esgoto"}, {3, "aero"}, {0, ""}, {4, ""}, {-1, ""}})
    EXPECT_EQ(GameContext::GetWorldPrefix(world), prefix) << world;
  EXPECT_EQ(GameContext::MenuBoundaries, Assets::Scripts::Core::MenuBoundaries::MainMenu);
  EXPECT_FALSE(GameContext::ForceSplashScreen);
  EXPECT_TRUE(GameContext::SugarMeterEnabled);
  EXPECT_TRUE(GameContext::MenuConfigEnabled);
  EXPECT_TRUE(GameContext::AchievementsEnabled);
  EXPECT_FALSE(GameContext::QuitButtonEnabled);
}

}  // namespace
}  // namespace game_core_test
