// The pause menu on the shipped first level: the bar's positions and the
// requests it refuses, the pause itself, the pull-down gesture, the back
// key, the buttons with their reports, the volumes and the build without
// settings.

#include <gtest/gtest.h>

#include "engine/audio/audio_player.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "hud_level.hpp"

namespace hud_test {
namespace {

using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::LevelManager;

// Drives the pause bar through the menu's methods, injected input and the minimap's mouse
// handlers. The bar's y is 0 when closed and goes negative as it is pulled down, so the marks
// count with a minus sign: -700 is fully open, -300 the transition mark. Menu(), Wheel() and
// Minimap() look their object up by path on each call, so they stay usable after a reload, when a
// reference kept from before would belong to the previous scene.
class PauseMenuTest : public HudLevelTest {
 protected:
  // The shipped bar's marks: "Topo" 700, "Transicao" 300, "TopoSimples" 450.
  static constexpr float kOpen = -700;
  // 61 frames of 1/60 s are about 1.017 s. They also count while the game is paused, since the bar
  // moves on UI time.
  static constexpr int kMotionFrames = 61;  // a little over 1 s of UI time

  static std::string ButtonPath(const char* name) { return std::string(kMenuPath) + "/Botoes/" + name; }
  // Plays a whole press, drag and release on the minimap with no frame in between. Each step is a
  // vertical move, negative downwards; the last one sets the speed at release, and an empty list
  // is a plain tap.
  static void Pull(std::initializer_list<float> steps) {
    Minimap().HandleMouseDown({});
    for (float s : steps) Minimap().HandleMouseDrag({0, s, 0});
    Minimap().HandleMouseUp({});
  }
};

TEST_F(PauseMenuTest, ALevelWithoutATitleBringsItsBarAndWheelInAtOnce) {
  LoadFixture("levelkit_stage");
  Frames(2);
  EXPECT_FALSE(Menu().isHidden);
  EXPECT_EQ(Wheel().transform().localPosition(), Vector3(-180, 180, 20)) << "the wheel starts out of view";
  Frames(80);
  EXPECT_FLOAT_EQ(Menu().BarY(), 0) << "the bar stays in view";
  EXPECT_FALSE(Menu().isHidden);
  EXPECT_EQ(Wheel().transform().localPosition(), Vector3(0, 0, 20)) << "and the wheel has slid in";
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, WithATitleTheBarWaitsOutOfViewUntilTheBoardHasGone) {
  LoadFixture("hud_title");
  Frames(12);  // 0.2 s
  EXPECT_FLOAT_EQ(Menu().BarY(), GameMenuController::kHiddenY);
  Menu().OnPauseButtonClick();
  EXPECT_FALSE(Menu().IsOpen) << "the pause button does nothing during the title";
  // The board falls away 1.3 s after the start.
  const int gone = FramesUntil([] { return !Menu().isHidden; });
  // The count starts after the first 12 frames, hence the sum: 1.3 s is frame 78, so about 66 are
  // expected here. The tolerance of 0.05 s is 3 frames. Should the bar stay hidden, FramesUntil
  // returns 1201 and the check fails.
  EXPECT_NEAR(Seconds(gone + 12), 1.3, 0.05);
  // A cleared isHidden does not mean that the bar has arrived; the motion gets its time before the
  // position is read.
  Frames(kMotionFrames);
  EXPECT_FLOAT_EQ(Menu().BarY(), 0);
  EXPECT_EQ(Wheel().transform().localPosition(), Vector3(0, 0, 20));
  Menu().OnPauseButtonClick();
  EXPECT_TRUE(Menu().IsOpen);
}

TEST_F(PauseMenuTest, OpeningPausesTheGameAndClosingResumesIt) {
  StartPlaying();
  int opened = 0, closed = 0;
  Menu().PauseMenuOpened.Subscribe([&] { ++opened; });
  Menu().PauseMenuClosed.Subscribe([&] { ++closed; });

  // The pause button, tapped as a player taps it.
  PlayScript(R"([{ "frame": 0, "type": "tap", "pos": [1840, 1040] }])");
  Frames(3);
  EXPECT_TRUE(Menu().IsOpen);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(opened, 1);
  Frames(20);
  EXPECT_LT(Menu().BarY(), -100) << "the bar moves on the UI clock while the game stands still";
  EXPECT_GT(Menu().BarY(), kOpen);
  Menu().OpenMenu();
  EXPECT_EQ(opened, 1) << "a second open during the opening is refused";
  Frames(kMotionFrames);
  EXPECT_FLOAT_EQ(Menu().BarY(), kOpen);
  EXPECT_TRUE(Get<engine::ui::UIItem>(std::string(kMenuPath) + "/TelaCinza").enabled());

  // Time runs again and IsOpen drops at once, before the bar has gone back up.
  Menu().CloseMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Menu().IsOpen);
  Frames(10);
  Menu().CloseMenu();
  EXPECT_EQ(closed, 1) << "a second close during the closing is refused";
  Menu().OpenMenu();  // the opposite request interrupts at once
  EXPECT_TRUE(Menu().IsOpen);
  Frames(kMotionFrames);
  EXPECT_FLOAT_EQ(Menu().BarY(), kOpen);
  Menu().ToggleMenu();
  Frames(kMotionFrames);
  EXPECT_FLOAT_EQ(Menu().BarY(), 0);
  EXPECT_FALSE(Get<engine::ui::UIItem>(std::string(kMenuPath) + "/TelaCinza").enabled())
      << "the grey screen takes no tap while the menu is closed";
}

TEST_F(PauseMenuTest, AHiddenBarCannotBeOpenedOrDraggedUntilItIsClosedIntoView) {
  StartPlaying();
  Menu().HideMenu(0);
  EXPECT_FLOAT_EQ(Menu().BarY(), GameMenuController::kHiddenY);
  Menu().OnPauseButtonClick();
  input().InjectBackKey();
  Frames(2);
  // Third way in after the button and the back key. At 40 units a step this is faster than the
  // pull of 12 that opens a visible bar, so it is the hidden state that holds it back.
  Pull({-40, -40, -40});
  Frames(kMotionFrames);
  EXPECT_FALSE(Menu().IsOpen);
  EXPECT_FLOAT_EQ(Menu().BarY(), GameMenuController::kHiddenY) << "nothing pulls a hidden bar into view";
  EXPECT_EQ(engine::Time::timeScale(), 1);

  Menu().CloseMenu();
  Frames(kMotionFrames);
  EXPECT_FLOAT_EQ(Menu().BarY(), 0);
  Menu().OnPauseButtonClick();
  EXPECT_TRUE(Menu().IsOpen);
}

TEST_F(PauseMenuTest, AReleasedDragDecidesBySpeedThenByTheTransitionMark) {
  struct Case {
    const char* what;
    std::initializer_list<float> steps;
    bool opens;
  };
  // The steps add up to the place, the last one gives the speed. A last step of 12 decides by its
  // direction alone, so -12 opens although the bar has hardly moved. A last step of 3 is too slow
  // for that and the place decides: -200 - 200 + 3 = -397 is below -300 and opens, -100 - 100 + 3
  // = -197 is above it and closes.
  const Case cases[] = {
      {"a fast pull down near the top opens", {-12}, true},
      {"a fast push up closes even when pulled far", {-300, -300, 12}, false},
      {"a slow release below the mark opens", {-200, -200, 3}, true},
      {"a slow release above the mark closes", {-100, -100, 3}, false},
  };
  StartPlaying();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must start from a closed bar at rest, whatever the case before it left.
    Menu().CloseMenu();
    Frames(kMotionFrames);
    Pull(c.steps);
    Frames(kMotionFrames);
    EXPECT_EQ(Menu().IsOpen, c.opens);
    EXPECT_FLOAT_EQ(Menu().BarY(), c.opens ? kOpen : 0);
  }
}

TEST_F(PauseMenuTest, ADragThatBeginsDuringAMotionStillEndsOpenOrClosed) {
  StartPlaying();
  // Caught while opening and released slowly past the mark: open.
  Menu().OpenMenu();
  Frames(20);
  // A step of 2 is too slow to decide by direction, so the place where the bar was caught does.
  Pull({2});
  Frames(kMotionFrames);
  EXPECT_TRUE(Menu().IsOpen);
  EXPECT_FLOAT_EQ(Menu().BarY(), kOpen);
  // Caught while closing and released slowly above the mark: closed.
  Menu().CloseMenu();
  Frames(40);
  Pull({2});
  Frames(kMotionFrames);
  EXPECT_FALSE(Menu().IsOpen);
  EXPECT_FLOAT_EQ(Menu().BarY(), 0);
}

TEST_F(PauseMenuTest, ATapOnTheMinimapIsNotDecidedByAnEarlierDragsSpeed) {
  StartPlaying();
  Pull({12});  // a fast push up: closed
  Frames(kMotionFrames);
  Menu().OnPauseButtonClick();
  Frames(kMotionFrames);
  ASSERT_TRUE(Menu().IsOpen);
  // No step, so no speed of its own. Were the 12 of the first pull still remembered, this release
  // would count as a fast push up and close the menu.
  Pull({});  // a plain tap: the open bar is below the mark
  Frames(kMotionFrames);
  EXPECT_TRUE(Menu().IsOpen);
  EXPECT_FLOAT_EQ(Menu().BarY(), kOpen);
}

TEST_F(PauseMenuTest, TheBackKeyClosesAnOpenHintFirstAndNeverCallsIntoAGoneOne) {
  StartPlaying();
  int closedHints = 0;
  engine::GameObject& hint = *engine::CreateGameObject("Hint").get();
  // The callback takes itself out; otherwise the next back key would go to the hint again and not
  // to the menu.
  ReturnKeyCallback::Set(hint, [&] {
    ++closedHints;
    ReturnKeyCallback::Clear();
  });
  input().InjectBackKey();
  Frames(2);
  EXPECT_EQ(closedHints, 1);
  EXPECT_FALSE(Menu().IsOpen) << "the menu is left as it was";

  // This one does not clear itself, so the count staying at 1 shows that the callback ends with
  // its object.
  ReturnKeyCallback::Set(hint, [&] { ++closedHints; });
  engine::Destroy(&hint);
  Frames(1);
  input().InjectBackKey();
  Frames(2);
  EXPECT_EQ(closedHints, 1) << "the hint's scene object is gone";
  EXPECT_TRUE(Menu().IsOpen) << "so the back key is the menu's again";
  input().InjectBackKey();
  Frames(2);
  EXPECT_FALSE(Menu().IsOpen);
}

TEST_F(PauseMenuTest, TheCheckpointButtonRestoresTheCheckpointOrReloadsWithoutOne) {
  StartPlaying();
  auto& checkpoints = Managers::Get<CheckpointManager>();
  int restored = 0;
  checkpoints.CheckpointLoaded.Subscribe([&] { ++restored; });
  checkpoints.SetCheckpoint();
  Menu().OpenMenu();
  Click(ButtonPath("BotaoReiniciaCheck"));
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(Menu().IsOpen);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(reports, std::vector<std::string>{"checkpoint Game Menu"});

  // A new level run has no checkpoint: the same button reloads the level.
  Managers::Get<LevelManager>().ReloadLevel();
  Frames(2);
  reports.clear();
  std::vector<std::string> loads;
  Managers::Get<LevelManager>().BeforeLoadLevel.Subscribe(
      [&](const std::string&, const std::string& next) { loads.push_back(next); });
  Click(ButtonPath("BotaoReiniciaCheck"));
  EXPECT_EQ(reports, std::vector<std::string>{"reload Game Menu"});
  EXPECT_EQ(loads, std::vector<std::string>{kLevel});
}

TEST_F(PauseMenuTest, RestartAndBackToTheSelectorReportAndLoadUnpaused) {
  StartPlaying();
  auto& rt = engine::Runtime::Instance();
  std::vector<std::string> list = rt.buildList();
  list.push_back(LevelManager::LevelSelector);
  rt.SetBuildList(list);
  std::vector<std::string> loads;
  // Notes the time scale at the moment of the load; a load from a paused game would read "at
  // 0.000000".
  Managers::Get<LevelManager>().BeforeLoadLevel.Subscribe(
      [&](const std::string&, const std::string& next) { loads.push_back(next + " at " +
                                                                         std::to_string(engine::Time::timeScale())); });

  Menu().OpenMenu();
  Click(ButtonPath("BotaoMapaMundi"));
  Menu().OpenMenu();
  Click(ButtonPath("BotaoReiniciaLevel"));
  EXPECT_EQ(reports, (std::vector<std::string>{"menu Game Menu", "reload Game Menu"}));
  EXPECT_EQ(loads, (std::vector<std::string>{"SeletorFasesMundial at 1.000000", "labFase01 at 1.000000"}))
      << "the buttons do not close the menu, yet no scene starts paused";
}

TEST_F(PauseMenuTest, TheSlidersSetTheirCategoriesAndAreStoredForTheNextLevel) {
  StartPlaying();
  auto& audio = engine::AudioPlayer::Get();
  const std::string sliders = std::string(kMenuPath) + "/SlidersVolume/";
  Get<engine::ui::UISlider>(sliders + "SliderMusica").SetValue(0.25f);
  Get<engine::ui::UISlider>(sliders + "SliderSFX").SetValue(0.5f);
  EXPECT_FLOAT_EQ(audio.GetCategoryVolume("Music"), 0.25f);
  for (const char* category : {"Seleciona", "Objetos", "AcoesPersonagens"})
    EXPECT_FLOAT_EQ(audio.GetCategoryVolume(category), 0.5f) << category;
  // Read before the reload: moving a slider has already stored its value. The new level's sliders
  // then start from these.
  auto prefs = engine::io::PreferencesStore::Instance().Plain();
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("SFXVolume"), 0.5f);

  Managers::Get<LevelManager>().ReloadLevel();
  Frames(3);
  EXPECT_FLOAT_EQ(Get<engine::ui::UISlider>(sliders + "SliderMusica").Value(), 0.25f);
  EXPECT_FLOAT_EQ(Get<engine::ui::UISlider>(sliders + "SliderSFX").Value(), 0.5f);
}

TEST_F(PauseMenuTest, EveryOpeningRunsTheOpenMenuCommand) {
  StartPlaying();
  Menu().OpenMenu();  // without one, nothing runs
  Menu().CloseMenu();
  CountingCommand& command = engine::CreateGameObject("Command").get()->AddComponent<CountingCommand>();
  // The reference is to the transform, so the menu has to find the command on that object itself.
  Menu().OpenMenuCommand = engine::RefTo(command.transform());
  Menu().OpenMenu();
  Menu().OpenMenu();  // refused: still opening
  Menu().CloseMenu();
  Menu().OpenMenu();
  // Four opens were asked for: the first had no command and the third was refused, which leaves 2.
  EXPECT_EQ(command.count, 2);
}

TEST_F(PauseMenuTest, TheGreyScreenClosesTheMenuUnlessAnOverlayTookTheTap) {
  StartPlaying();
  const std::string shade = std::string(kMenuPath) + "/TelaCinza";
  Menu().OpenMenu();
  Frames(kMotionFrames);
  InputController::OverlayRaycastHitPredicate = [](Vector2) { return true; };
  Click(shade);
  EXPECT_TRUE(Menu().IsOpen);
  // The predicate is static and stays set until replaced, so it must be taken out before the same
  // click can close the menu.
  InputController::OverlayRaycastHitPredicate = nullptr;
  Click(shade);
  EXPECT_FALSE(Menu().IsOpen);
}

TEST_F(PauseMenuTest, WithoutSettingsTheMenuOpensLessFarAndHasNoSliders) {
  // Set before the reload because SetUp has already started a level; the one loaded next is where
  // the change shows.
  Assets::Scripts::Core::GameContext::MenuConfigEnabled = false;
  Managers::Get<LevelManager>().ReloadLevel();
  StartPlaying();
  EXPECT_FALSE(Object(std::string(kMenuPath) + "/SlidersVolume").activeSelf());
  EXPECT_FLOAT_EQ(Object(std::string(kMenuPath) + "/Botoes").transform().localPosition().y, -250)
      << "the buttons move up with the shorter reach";
  Menu().OpenMenu();
  Frames(kMotionFrames);
  // The bar stops at the "TopoSimples" mark, 450, which is 250 short of the full opening of 700.
  EXPECT_FLOAT_EQ(Menu().BarY(), -450);
}

}  // namespace
}  // namespace hud_test
