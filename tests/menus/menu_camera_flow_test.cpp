// The menu flow: the states and their back actions through the back key,
// the back stack the pop-ups push on, the strips, the sugar meter's slide
// and the sugar-paid unlocks.

#include "engine/core/runtime.hpp"
#include "menu_camera_scene.hpp"
#include "../support/case_names.hpp"

namespace menus_test {
namespace {

class MenuFlowTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
  }
  // Measured from the UpperRight anchor, so it compares directly with the controller's shown and
  // hidden positions.
  static float MeterX() { return Object("CameraBotoes/UpperRight/Medidor").transform().localPosition().x; }
  // Looks the window up again on each call and throws once it is gone, so it can't be called after
  // the window is destroyed.
  static TestPopUp& QuitWindow() { return Get<TestPopUp>("CameraBotoes/MiddleCenter/PopUpExit"); }
};

TEST_F(MenuFlowTest, TheBackKeyStepsBackFromTheLevelSelectionToTheMainMenu) {
  // Enter waits 4 s for the zoom to end; without that wait the request for the level selection
  // would be dropped.
  Enter(States::WorldSelection);
  EXPECT_EQ(Worlds().clears, 1) << "entering the world selection puts the cards away";
  Enter(States::LevelSelection);
  ASSERT_EQ(Menu().CurrentState(), States::LevelSelection);

  Back();
  // 96 frames, enough for the zoom to end so that the second back key is accepted.
  RunFor(1.5);
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection);
  EXPECT_EQ(Worlds().clears, 2);
  Back();
  RunFor(1.5);
  EXPECT_EQ(Menu().CurrentState(), States::MainMenu);
  EXPECT_EQ(Menu().boundaries, Menu().MainMenuBoundaries);
  EXPECT_EQ(Menu().ReturnActionCount(), 1u) << "the back key never removes GoBack";
  // The shared context decides where the menu opens on its next load, so it has to follow the
  // state.
  EXPECT_EQ(Assets::Scripts::Core::GameContext::MenuBoundaries, Assets::Scripts::Core::MenuBoundaries::MainMenu);
}

TEST_F(MenuFlowTest, AStateChangeDuringAZoomIsDropped) {
  // SetState is called directly because Enter would wait until the zoom is over.
  Menu().SetState(States::WorldSelection);
  Step();
  Menu().SetState(States::MainMenu);
  // Two seconds outlast the zoom and show that the request was dropped, not postponed.
  RunFor(2);
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection);
}

TEST_F(MenuFlowTest, OnTheMainMenuTheBackKeyAsksBeforeItQuits) {
  Back();
  Step();
  EXPECT_EQ(QuitWindow().toggles, 1);
  EXPECT_TRUE(QuitWindow().gameObject().activeSelf());
  EXPECT_FALSE(engine::Runtime::Instance().quitRequested());
  // TestPopUp pushes no return action, so this key reaches GoBack again and toggles the same
  // window.
  Back();
  Step();
  EXPECT_EQ(QuitWindow().toggles, 2);
  EXPECT_FALSE(QuitWindow().gameObject().activeSelf()) << "a second back closes the window";
}

TEST_F(MenuFlowTest, WithoutAQuitWindowTheBackKeyOnTheMainMenuQuits) {
  engine::Destroy(&QuitWindow().gameObject());
  // The window has to be out of the scene before the key arrives.
  Step();
  Back();
  Step();
  EXPECT_TRUE(engine::Runtime::Instance().quitRequested());
}

TEST_F(MenuFlowTest, EachPopUpRemovesItsOwnEntryAndTheBackKeyRunsTheTopOne) {
  CameraMenuController& menu = Menu();
  engine::GameObject& first = engine::Runtime::Instance().activeScene().CreateObject("PopUpA");
  engine::GameObject& second = engine::Runtime::Instance().activeScene().CreateObject("PopUpB");
  // Letters are appended, so the string shows the order of the calls and would also show a
  // repeated one.
  std::string ran;
  menu.PushReturnAction([&ran] { ran += "A"; }, "PopUpA.ToggleWindow", &first);
  menu.PushReturnAction([&ran] { ran += "B"; }, "PopUpB.ToggleWindow", &second);
  // GoBack lies at the bottom, below the two pop-up entries.
  ASSERT_EQ(menu.ReturnActionCount(), 3u);

  Back();
  Step();
  EXPECT_EQ(ran, "B") << "the topmost pop-up answers, and keeps its entry";
  EXPECT_EQ(menu.ReturnActionCount(), 3u);

  // The lower pop-up closes first: its own entry goes, not the top one.
  menu.PopReturnAction(first);
  EXPECT_EQ(menu.TopReturnActionName(), "PopUpB.ToggleWindow");
  EXPECT_EQ(menu.ReturnActionCount(), 2u);
  menu.PopReturnAction(first);  // nothing of it is left
  EXPECT_EQ(menu.ReturnActionCount(), 2u);

  // An owner that is gone is skipped; the state's back action answers.
  engine::Destroy(&second);
  Step();
  Back();
  Step();
  // A call into the destroyed owner's entry would have made this BB.
  EXPECT_EQ(ran, "B");
  EXPECT_EQ(QuitWindow().toggles, 1);

  // At most one entry still lies above GoBack, so the second call finds GoBack alone and must
  // leave it.
  menu.PopReturnAction();
  menu.PopReturnAction();
  EXPECT_EQ(menu.ReturnActionCount(), 1u);
  EXPECT_EQ(menu.TopReturnActionName(), "GoBack");
}

TEST_F(MenuFlowTest, TheMovieButtonPlaysTheIntroAndItsEndReturnsToTheMainMenu) {
  // The opening has already set SawMovie to 1, so the unseen case has to be restored by hand.
  Prefs().SetInt("SawMovie", 0);
  Menu().SetSateMovieOrWorldSelection();
  RunFor(0.1);
  EXPECT_EQ(Menu().CurrentState(), States::Movie) << "an unseen intro plays from Play";
  EXPECT_EQ(Prefs().GetInt("SawMovie", 0), 1);
  EXPECT_TRUE(Object("VideoIntro").activeSelf());
  RunFor(0.5);
  EXPECT_NEAR(MeterX(), CameraMenuController::kSugarMeterHiddenX, 0.01) << "the meter slid out";
  // 3 s lead-in, two frames of travel, 10 s after the last scene, the run
  // back, and the zoom home.
  RunFor(15);
  EXPECT_EQ(Menu().CurrentState(), States::MainMenu);
  EXPECT_FALSE(Object("VideoIntro").activeSelf());
  EXPECT_NEAR(MeterX(), CameraMenuController::kSugarMeterShownX, 0.01);

  Menu().SetSateMovieOrWorldSelection();
  RunFor(0.1);
  EXPECT_EQ(Menu().CurrentState(), States::WorldSelection) << "once seen, Play goes to the worlds";
}

TEST_F(MenuFlowTest, BackFromTheCreditsStopsTheStripThenReturns) {
  // 1.5 s instead of the usual 4 ends the zoom while the strip is still playing.
  Enter(States::Credits, 1.5);
  auto& strip = Get<MovieController>("Creditos");
  EXPECT_TRUE(strip.IsPlaying());
  Back();
  RunFor(0.2);
  EXPECT_FALSE(strip.IsPlaying());
  RunFor(1.5);
  EXPECT_EQ(Menu().CurrentState(), States::MainMenu);
  EXPECT_FALSE(Object("Creditos").activeSelf());
}

TEST_F(MenuFlowTest, EnteringTheCreditsFromTheStripStartsNothing) {
  Enter(States::Movie, 1.5);
  Menu().SetState(States::Credits);
  Step();
  EXPECT_FALSE(Object("Creditos").activeSelf());
}

// --- the unlocks ------------------------------------------------------------------------------

TEST_F(MenuFlowTest, ALevelUnlockSpendsThePriceOpensTheNextLevelOfTheWorldAndWritesTheSave) {
  // World 1 continues with labFase02, whose price uses up the sugar exactly: 1000 - 1000 = 0.
  Prefs().SetInt("World", 1);
  Save().StoreSugar(1000);
  Menu().UnlockLevel();
  EXPECT_EQ(Save().Data.Sugar, 0);
  EXPECT_TRUE(Save().IsOpen("labFase02"));
  EXPECT_NE(StoredDocument().find("labFase02"), std::string::npos) << "written at once";
  EXPECT_EQ(Worlds().setups, 1);
}

TEST_F(MenuFlowTest, AnUnlockWithTooLittleSugarSpendsNothingAndOpensNothing) {
  Prefs().SetInt("World", 1);
  // One below the price of 1000, the nearest amount that must be refused.
  Save().StoreSugar(999);
  Menu().UnlockLevel();
  EXPECT_EQ(Save().Data.Sugar, 999);
  EXPECT_FALSE(Save().IsOpen("labFase02"));
  EXPECT_EQ(Worlds().setups, 1) << "the cards are set up again all the same";

  Worlds().worldToUnlock = 2;
  Menu().UnlockWorld();
  EXPECT_EQ(Save().Data.Sugar, 999);
  EXPECT_FALSE(Save().IsOpen("esgotoFase01"));
}

TEST_F(MenuFlowTest, ALevelUnlockWithNoWorldPickedSpendsNothing) {
  Prefs().SetInt("World", 0);
  // Enough for five levels, so the refusal comes from the missing world and not from the price.
  Save().StoreSugar(5000);
  Menu().UnlockLevel();
  EXPECT_EQ(Save().Data.Sugar, 5000);
  EXPECT_FALSE(Save().IsOpen("Fase02"));
  EXPECT_EQ(Save().Data.Levels.size(), 1u);
}

struct WorldUnlockCase {
  int world;
  const char* opened;  // empty: nothing happens
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct.
void PrintTo(const WorldUnlockCase& c, std::ostream* os) { *os << "World" << c.world; }

class MenuWorldUnlockTest : public MenuFlowTest, public ::testing::WithParamInterface<WorldUnlockCase> {};

TEST_P(MenuWorldUnlockTest, AWorldUnlockOpensTheFirstLevelOfTheWorldAskedFor) {
  const WorldUnlockCase c = GetParam();
  // A world costs 1500, so 2000 leaves 500.
  Save().StoreSugar(2000);
  Worlds().worldToUnlock = c.world;
  Menu().UnlockWorld();
  // An empty string starts with its terminator, which is false here; the pointer itself must not
  // be null.
  if (*c.opened) {
    EXPECT_TRUE(Save().IsOpen(c.opened));
    EXPECT_EQ(Save().Data.Sugar, 500);
    EXPECT_EQ(Worlds().setups, 1);
  } else {
    EXPECT_EQ(Save().Data.Sugar, 2000);
    EXPECT_EQ(Worlds().setups, 0) << "nothing at all happens";
  }
}

INSTANTIATE_TEST_SUITE_P(Worlds, MenuWorldUnlockTest,
                         ::testing::Values(WorldUnlockCase{2, "esgotoFase01"}, WorldUnlockCase{3, "aeroFase01"},
                                           WorldUnlockCase{0, ""}, WorldUnlockCase{4, ""}),
                         test_support::PrintedName());

TEST_F(MenuFlowTest, APlayerLoadedSetsTheCardsUpAgainWhileTheMenuLives) {
  Save().LoadAnonymousData();
  EXPECT_EQ(Worlds().setups, 1);
  // Other subscribers may be counted too, so the test compares with this number instead of
  // expecting zero.
  const std::size_t handlers = Save().PlayerDataLoaded.size();
  engine::Runtime::Instance().NewEmptyScene("Elsewhere");
  Step();
  EXPECT_EQ(Save().PlayerDataLoaded.size(), handlers - 1) << "the handler went with the scene";
  Save().LoadAnonymousData();
}

}  // namespace
}  // namespace menus_test
