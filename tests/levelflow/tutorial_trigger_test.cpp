// The tutorial trigger: the hint button and its panel, the character that
// switches the trigger off, the back key while the panel is open, and a
// panel shown without a button.

#include <gtest/gtest.h>

#include "engine/ui/ui_tween_item.hpp"
#include "level_flow_scene.hpp"
#include "hud/return_key_callback.hpp"
#include "levelflow/tutorial_trigger_controller.hpp"

namespace levelflow_test {
namespace {

// Each test works the level's own objects: Enter and Exit stand for a character arriving in and
// leaving a zone, Click for a tap on a HUD item. The outcome is read from activeSelf, the
// trigger's IsActive and the back-key hook kept in ReturnKeyCallback.
class TutorialTriggerTest : public LevelFlowTest {
 protected:
  static TutorialTriggerController& Hint() { return Get<TutorialTriggerController>("HintTrigger"); }
  static engine::GameObject& Button() { return Object("HudCamera/HintButton"); }
  static engine::GameObject& Panel() { return Object("HudCamera/HintPanel"); }
  static void Click(const std::string& path) { Get<engine::ui::UIItem>(path).SimulateClick(); }
};

TEST_F(TutorialTriggerTest, TheButtonOpensThePanelAndTheBackKeyClosesIt) {
  StartPlaying();
  EXPECT_FALSE(Button().activeSelf()) << "hidden until the characters arrive";
  EXPECT_FALSE(Panel().activeSelf());
  // The close button's tween is off while the panel is hidden; opening the panel has to switch it
  // on, which is checked after the click.
  auto* effect = Object("HudCamera/HintPanel/BotaoFecha").GetComponent<engine::ui::UITweenItem>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->enabled());

  // TuxaDruv is not Tuxa: counted, and the hint's button shows.
  Enter("HintTrigger/Zone", "TuxaDruv");
  EXPECT_TRUE(Button().activeSelf());
  EXPECT_FALSE(Panel().activeSelf());

  Click("HudCamera/HintButton");
  EXPECT_TRUE(Panel().activeSelf());
  EXPECT_TRUE(effect->enabled());
  // The hook knows its owner, so this tells the hint's hook from one that something else had set.
  EXPECT_TRUE(ReturnKeyCallback::IsOwnedBy(Hint()));

  // The back key closes the panel instead of opening the pause menu.
  EXPECT_TRUE(ReturnKeyCallback::Run());
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_FALSE(Button().activeSelf());
  EXPECT_FALSE(Hint().IsActive) << "closing ends the tutorial";
  // Run tells whether a hook took the key: true above with the panel open, false here once closing
  // has removed the hook.
  EXPECT_FALSE(ReturnKeyCallback::IsSet());
  EXPECT_FALSE(ReturnKeyCallback::Run()) << "the back key is the pause menu's again";
}

TEST_F(TutorialTriggerTest, TheDeactivatingCharacterSwitchesItOffSoLaterArrivalsShowNothing) {
  StartPlaying();
  Enter("HintTrigger/Zone", "Tuxa");
  EXPECT_FALSE(Hint().IsActive);
  EXPECT_EQ(Hint().ZoneWeight(Zone("HintTrigger/Zone")), Weights(0)) << "Tuxa is not counted";
  Enter("HintTrigger/Zone", "Druv");
  // The same arrival shows the button in the first test; here only the switched-off trigger keeps
  // it hidden.
  Enter("HintTrigger/Zone", "TuxaDruv");
  EXPECT_FALSE(Button().activeSelf());
}

TEST_F(TutorialTriggerTest, AnOpenPanelStaysWhenTheButtonIsHiddenAndTheCloseButtonEndsIt) {
  StartPlaying();
  Enter("HintTrigger/Zone", "TuxaDruv");
  Click("HudCamera/HintButton");
  // The next evaluation (a departure) hides the button; the panel stays.
  Exit("HintTrigger/Zone", "TuxaDruv");
  EXPECT_FALSE(Button().activeSelf());
  EXPECT_TRUE(Panel().activeSelf());

  // The close button has to end in the same state as the back key: panel hidden, hook removed.
  Click("HudCamera/HintPanel/BotaoFecha");
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_FALSE(ReturnKeyCallback::IsSet());
}

TEST_F(TutorialTriggerTest, WithoutAButtonThePanelShowsDirectlyAndStaysWhenTheCharacterLeaves) {
  StartPlaying();
  engine::GameObject& panel = Object("HudCamera/DirectPanel");
  EXPECT_FALSE(panel.activeSelf()) << "the level data's visibility";
  Enter("DirectHintTrigger/Zone", "Qub");
  EXPECT_TRUE(panel.activeSelf());
  Exit("DirectHintTrigger/Zone", "Qub");
  // A departure hides a hint's button, but a panel shown directly must not follow the zone in that
  // way, or it would vanish while being read.
  EXPECT_TRUE(panel.activeSelf());

  Click("HudCamera/DirectPanel/BotaoFecha");
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(Get<TutorialTriggerController>("DirectHintTrigger").IsActive);
  Enter("DirectHintTrigger/Zone", "Qub");
  EXPECT_FALSE(panel.activeSelf()) << "closed for good";
}

TEST_F(TutorialTriggerTest, TheBackKeyHookDiesWithItsPanelsScene) {
  StartPlaying();
  Enter("HintTrigger/Zone", "TuxaDruv");
  Click("HudCamera/HintButton");
  ASSERT_TRUE(ReturnKeyCallback::IsSet());
  // The hook's owner goes while its panel is still open. A hook that outlived it would reach for a
  // destroyed object at the next back key.
  engine::Destroy(&Object("HintTrigger"));
  Frames(1);
  EXPECT_FALSE(ReturnKeyCallback::IsSet());
  EXPECT_FALSE(ReturnKeyCallback::Run());
}

}  // namespace
}  // namespace levelflow_test
