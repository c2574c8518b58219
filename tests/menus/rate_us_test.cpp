// The rate-us panel of the shipped selector: shown by the service at its
// threshold, answered once, not shown again after an answer that ends the
// asking, the time scale it found given back, the back key as "not now".

#include <vector>

#include "engine/core/time.hpp"
#include "game/managers/rate_us_manager.hpp"
#include "menu_camera_scene.hpp"
#include "menus/rate_us_controller.hpp"

namespace menus_test {
namespace {

using Assets::Scripts::Managers::RateUsManager;
using Assets::Scripts::Model::RateUsResult;

// Each test begins with the shipped selector already loaded, so the panel is there but hidden
// until the service or the test itself shows it.
class RateUsTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadShippedSelector();
  }
  static RateUsController& Panel() { return Get<RateUsController>("CameraBotoes/MiddleCenter/RateUs"); }
  static engine::ui::UIItem& Button(const char* name) {
    return Get<engine::ui::UIItem>(std::string("CameraBotoes/MiddleCenter/RateUs/Panel/") + name);
  }
  // The service's thresholds met at once.
  static RateUsManager& ServiceAtItsThreshold() {
    auto& service = Managers::Get<RateUsManager>();
    // With zero sessions and an empty timespan required, the very first RequestRating of a test
    // returns true.
    service.MinimumSessions = 0;
    service.MinimumTimespan = {};
    return service;
  }
};

TEST_F(RateUsTest, AtItsThresholdTheServiceShowsThePanelAFrameLaterAndStopsTime) {
  RateUsManager& service = ServiceAtItsThreshold();
  EXPECT_FALSE(Panel().IsShown());
  ASSERT_TRUE(service.RequestRating());
  // RequestRating only starts the asking; the panel comes up a frame later, so two frames pass
  // before the test looks.
  Step();
  Step();
  EXPECT_TRUE(Panel().IsShown());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Prefs().HasKey(RateUsManager::Keys::WasRequestedToRateUs));

  // The scale goes back to the 1 it had before the panel stopped time, and the stored key makes
  // the next request return false.
  Button("BotaoFecha").SimulateClick();
  EXPECT_FALSE(Panel().IsShown());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(service.RequestRating()) << "closing the panel ends the asking";
}

TEST_F(RateUsTest, NotNowAnswersOnceAndTheServiceCountsAgain) {
  RateUsManager& service = ServiceAtItsThreshold();
  ASSERT_TRUE(service.RequestRating());
  Step();
  Step();
  Button("ButtonNotNow").SimulateClick();
  // Unlike the close button, this answer leaves no stored key, so the service may ask again later.
  EXPECT_FALSE(Prefs().HasKey(RateUsManager::Keys::WasRequestedToRateUs));
  EXPECT_EQ(service.OpenCount(), 1);
}

TEST_F(RateUsTest, TheAnswerReachesItsHandlerOnceAndAHiddenPanelAnswersNothing) {
  std::vector<RateUsResult> answers;
  Panel().ShowPanel([&](RateUsResult r) { answers.push_back(r); });
  Button("ButtonYes").SimulateClick();
  // The first click has already taken the handler and hidden the panel, so neither this click nor
  // the direct ClosePanel adds a second answer.
  Button("ButtonYes").SimulateClick();
  Panel().ClosePanel(RateUsResult::Cancel);
  EXPECT_EQ(answers, std::vector<RateUsResult>{RateUsResult::Sure});
  EXPECT_FALSE(Panel().callback) << "the handler is taken when it is called";

  // Never shown: nothing changes, nothing is called.
  engine::Time::SetTimeScale(0.5);
  Panel().ClosePanel(RateUsResult::NotNow);
  EXPECT_EQ(engine::Time::timeScale(), 0.5);
}

TEST_F(RateUsTest, APausedGameStaysPausedWhenThePanelCloses) {
  // The panel gives back the scale it found, here 0, rather than setting 1.
  engine::Time::SetTimeScale(0);
  Panel().ShowPanel([](RateUsResult) {});
  Button("ButtonNotNow").SimulateClick();
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(RateUsTest, TheBackKeyAnswersNotNowAndTheMenuStaysWhereItIs) {
  std::vector<RateUsResult> answers;
  Panel().ShowPanel([&](RateUsResult r) { answers.push_back(r); });
  // One entry is the menu's own and the other is the panel's, which must go when the panel closes.
  EXPECT_EQ(Menu().ReturnActionCount(), 2u);
  EXPECT_TRUE(ReturnKeyCallback::IsOwnedBy(Panel())) << "in a level the pause menu hands it the back key";
  Back();
  Step();
  EXPECT_EQ(answers, std::vector<RateUsResult>{RateUsResult::NotNow});
  EXPECT_FALSE(Panel().IsShown());
  EXPECT_EQ(Menu().ReturnActionCount(), 1u) << "its back entry went with it";
  EXPECT_FALSE(ReturnKeyCallback::IsSet());
  Back();
  Step();
  EXPECT_EQ(answers.size(), 1u) << "a second back key reports nothing";
}

}  // namespace
}  // namespace menus_test
