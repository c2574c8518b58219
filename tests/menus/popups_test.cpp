// The pop-up windows: one toggle a frame (from the scene's first frame on,
// also while the game time stands still), each open window on the menu
// camera's back stack removing its own entry as it closes, the same with or
// without a rewarded-video button, and no menu camera needed at all on a
// level's end panel; the quit window.

#include "selector_scene.hpp"

namespace selector_test {
namespace {

TEST_F(SelectorTest, AWindowTakesOneToggleAFrameFromTheFirstFrameOnAndWhileTimeStandsStill) {
  LoadSelector(false);
  PopUpController& window = NotReady();
  window.ToggleWindow();
  EXPECT_TRUE(window.IsShown()) << "a toggle in the scene's first frame opens the window";
  window.ToggleWindow();
  EXPECT_TRUE(window.IsShown()) << "a second toggle in the same frame is ignored";

  engine::Time::SetTimeScale(0);
  Step();
  window.ToggleWindow();
  EXPECT_FALSE(window.IsShown()) << "the next frame takes a toggle, game time or not";
  Step();
  window.ToggleWindow();
  EXPECT_TRUE(window.IsShown());
}

TEST_F(SelectorTest, EveryOpenWindowHasItsOwnBackEntryAndRemovesJustThatOne) {
  LoadSelector();
  CameraMenuController& menu = Menu();
  ASSERT_EQ(menu.ReturnActionCount(), 1u);

  Meter().OpenUnlockLevelPopup();
  Step();
  Meter().RequestReward();  // no video loaded: the not-ready window opens over it
  Step();
  ASSERT_TRUE(Unlock().IsShown());
  ASSERT_TRUE(NotReady().IsShown());
  EXPECT_EQ(menu.ReturnActionCount(), 3u);
  EXPECT_EQ(menu.TopReturnActionName(), "PopUpNaoPronto");

  // The window below closes first: the top entry stays the not-ready one.
  Click(std::string(kUnlock) + "/BotaoFechar");
  Step();
  EXPECT_FALSE(Unlock().IsShown());
  EXPECT_EQ(menu.ReturnActionCount(), 2u);
  EXPECT_EQ(menu.TopReturnActionName(), "PopUpNaoPronto");

  // The back key closes the topmost window and leaves the state's entry.
  Back();
  Step();
  EXPECT_FALSE(NotReady().IsShown());
  EXPECT_EQ(menu.ReturnActionCount(), 1u);
  EXPECT_EQ(menu.TopReturnActionName(), "GoBack");

  // With no window left the back key is the main menu's own: it asks
  // before quitting.
  Back();
  Step();
  EXPECT_TRUE(Shown(kQuit));
  EXPECT_EQ(menu.ReturnActionCount(), 1u);
}

TEST_F(SelectorTest, WithoutAVideoButtonTheWindowsStillSitOnTheBackStack) {
  LoadSelector();
  SugarMeterController& meter = ExtraMeter([](SugarMeterController& m) {
    m.rewardedVideoButton = nullptr;
    m.menuController = engine::RefTo(Menu());
    m.notReadyPopup = engine::RefTo(NotReady());
  });
  meter.RequestReward();
  EXPECT_TRUE(NotReady().IsShown());
  EXPECT_EQ(Menu().TopReturnActionName(), "PopUpNaoPronto");
  Step();
  Back();
  Step();
  EXPECT_FALSE(NotReady().IsShown());
  EXPECT_EQ(Menu().ReturnActionCount(), 1u);
}

TEST_F(SelectorTest, WithoutAMenuCameraTheMeterOpensNoUnlockAndItsWindowsStillWork) {
  LoadSelector();
  // The end panel's meter: no menu camera, its own not-ready window.
  SugarMeterController& meter = ExtraMeter([](SugarMeterController& m) {
    m.menuController = nullptr;
    m.unlockPopup = engine::RefTo(Unlock());
    m.notReadyPopup = engine::RefTo(NotReady());
  });
  engine::log::Capture log;
  meter.OpenUnlockLevelPopup();
  meter.OpenUnlockWorldPopup(3);
  EXPECT_FALSE(Unlock().IsShown());
  EXPECT_TRUE(log.Contains("no menu camera"));

  meter.RequestReward();
  EXPECT_TRUE(NotReady().IsShown());
  Step();
  Click(std::string(kNotReady) + "/BotaoOk");
  EXPECT_FALSE(NotReady().IsShown());
  EXPECT_EQ(Menu().ReturnActionCount(), 1u) << "nothing reached the selector's camera";
}

TEST_F(SelectorTest, TheQuitWindowCancelsOrStopsTheSoundsAndQuits) {
  LoadSelector();
  Menu().OnQuitButtonClick();
  ASSERT_TRUE(Shown(kQuit));
  Step();
  Click(std::string(kQuit) + "/BotaoCancelar");
  EXPECT_FALSE(Shown(kQuit));
  EXPECT_FALSE(engine::Runtime::Instance().quitRequested());

  Step();
  Menu().OnQuitButtonClick();
  engine::AudioPlayer::Get().Play("Score");
  ASSERT_GT(engine::AudioPlayer::Get().playingCount(), 0);
  Step();
  Click(std::string(kQuit) + "/BotaoSair");
  EXPECT_EQ(engine::AudioPlayer::Get().playingCount(), 0);
  EXPECT_TRUE(engine::Runtime::Instance().quitRequested());
}

}  // namespace
}  // namespace selector_test
