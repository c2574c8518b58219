// The game started as a player starts it, with no scene named: the studio
// splash's timeline (about a second clearing, a second held, a second
// covering), then the selector on its main menu.

#include <memory>

#include "app/game_app.hpp"
#include "engine/render/sprite.hpp"
#include "menu_camera_scene.hpp"

namespace menus_test {
namespace {

class SplashTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    app::Options options;
    options.headless = true;
    options.assetsDir = (std::filesystem::path(TDQ_SOURCE_DIR) / "assets").string();
    options.dataDir = (root_ / "data").string();
    app_ = std::make_unique<app::GameApp>(options);
  }
  void TearDown() override {
    app_.reset();
    MenuSceneTest::TearDown();
  }
  // Headless frames are 1/60 s.
  void RunAppFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) app_->Step();
  }
  static float FadeAlpha() { return Get<engine::Sprite>("Main Camera/MiddleCenter/Fade").alpha(); }
  static std::string SceneName() { return engine::Runtime::Instance().activeScene().name(); }

  std::unique_ptr<app::GameApp> app_;
};

TEST_F(SplashTest, TheSplashClearsHoldsCoversAndOpensTheSelectorOnItsMainMenu) {
  Assets::Scripts::Core::GameContext::MenuBoundaries = Assets::Scripts::Core::MenuBoundaries::WorldSelection;
  ASSERT_TRUE(app_->Start());
  ASSERT_EQ(SceneName(), "Splash");
  RunAppFor(0.5);
  EXPECT_EQ(Assets::Scripts::Core::GameContext::MenuBoundaries, Assets::Scripts::Core::MenuBoundaries::MainMenu);
  EXPECT_NEAR(FadeAlpha(), 0.5, 0.05);
  RunAppFor(0.6);
  EXPECT_LE(FadeAlpha(), 0.0f) << "clear after a second";
  RunAppFor(0.8);
  EXPECT_LE(FadeAlpha(), 0.0f) << "held";
  RunAppFor(0.6);
  EXPECT_NEAR(FadeAlpha(), 0.5, 0.08);
  EXPECT_EQ(SceneName(), "Splash");
  RunAppFor(0.6);
  ASSERT_EQ(SceneName(), "SeletorFasesMundial") << "the selector after about three seconds";
  RunAppFor(2);
  EXPECT_EQ(Menu().CurrentState(), States::MainMenu);
  EXPECT_EQ(Menu().boundaries, Menu().MainMenuBoundaries);
  EXPECT_TRUE(Menu().IsCoverLifted());
}

}  // namespace
}  // namespace menus_test
