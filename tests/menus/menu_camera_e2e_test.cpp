// The game as a player starts it, with no scene named, driven by an input
// script: the splash, the selector, Play to the world selection, the back
// key to the main menu and Play again.

#include <memory>
#include <vector>

#include "app/game_app.hpp"
#include "engine/input/input.hpp"
#include "menu_camera_scene.hpp"

namespace menus_test {
namespace {

class MenuEndToEndTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    app_.reset();
    MenuSceneTest::TearDown();
  }
  std::unique_ptr<app::GameApp> app_;
};

TEST_F(MenuEndToEndTest, FromTheSplashThroughTheSelectorByScript) {
  app::Options options;
  options.headless = true;
  options.assetsDir = (std::filesystem::path(TDQ_SOURCE_DIR) / "assets").string();
  options.dataDir = (root_ / "data").string();
  options.script = (std::filesystem::path(TDQ_SOURCE_DIR) / "tests/fixtures/input/selector_play.json").string();
  app_ = std::make_unique<app::GameApp>(options);
  std::vector<std::string> scenes;
  ASSERT_TRUE(app_->Start());
  scenes.push_back(engine::Runtime::Instance().activeScene().name());
  auto token = engine::Runtime::Instance().SceneLoaded.Subscribe(
      [&scenes](engine::Scene& s) { scenes.push_back(s.name()); });

  std::vector<States> states;
  auto note = [&] {
    if (engine::Runtime::Instance().activeScene().name() != "SeletorFasesMundial") return;
    const States s = Menu().CurrentState();
    if (states.empty() || states.back() != s) states.push_back(s);
  };
  int frames = 0;
  while (!engine::Runtime::Instance().quitRequested() && frames++ < 60 * 20) {
    app_->Step();
    note();
  }
  engine::Runtime::Instance().SceneLoaded.Unsubscribe(token);

  EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "SeletorFasesMundial"}));
  EXPECT_EQ(states, (std::vector<States>{States::MainMenu, States::WorldSelection, States::MainMenu,
                                         States::WorldSelection}));
  EXPECT_TRUE(engine::Runtime::Instance().quitRequested()) << "the script ran to its end";
  EXPECT_TRUE(Inside(Menu().GetCamBoundaries(), Menu().WorldSelectionBoundaries, 2));
}

}  // namespace
}  // namespace menus_test
