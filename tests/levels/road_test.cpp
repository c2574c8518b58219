// The whole road of a player, as the executable plays it headless: the game
// started with no scene, the splash, the selector, Play, world 1, the first
// level by its card, played to its exit by its solve script, on to the next
// level from the end panel, the pause menu back to the selector, quit by the
// quit window; then the game started again on the same data, where the next
// level is open and the first level's card shows its three candies.
//
// Every tap goes through the input layer at the place the object shows on
// the screen, through the camera that draws it.
//
// "Level 2" is the scene after the first level in the build list. While
// the build has no second level the end panel's continue leads back to the
// selector (the next level is open in the save, but no card offers it), so
// the road restarts the first level from the end panel instead and pauses
// there.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/game_process.hpp"
#include "../support/log_watch.hpp"
#include "app/game_app.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui_item.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "levelflow/end_level_trigger_controller.hpp"
#include "menus/camera_menu_controller.hpp"
#include "menus/world_selection.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace {

using Assets::Scripts::Managers::Managers;
using Assets::Scripts::Managers::SaveManager;
using States = CameraMenuController::CameraStates;

const std::filesystem::path kSource = TDQ_SOURCE_DIR;
constexpr const char* kSelector = "SeletorFasesMundial";
constexpr const char* kFirstLevel = "labFase01";
const std::string kLabGrid = "Mundos/LevelCards/world:1/";
const std::string kEndButtons = "HudCamera/AnchorMiddleCenter/MenuFinalFase/AreaBotoes/";
const std::string kPauseButtons = "HudCamera/AnchorUpperCenter/MenuPausa/Botoes/";

// The scene after the first level in the build list the game read, when
// there is one.
std::optional<std::string> SecondLevel() {
  const std::vector<std::string>& build = engine::Runtime::Instance().buildList();
  if (build.size() < 4 || build[2] != kFirstLevel) return std::nullopt;
  return build[3];
}

// A solve script's events moved to start with the level that has just
// loaded: a solve script counts its frames and seconds from the level's
// start, as when the game is started in that level.
engine::InputScript FromNow(const std::filesystem::path& path) {
  std::ifstream in(path);
  nlohmann::json script = nlohmann::json::parse(in, nullptr, false);
  nlohmann::json& events = script.is_object() ? script["events"] : script;
  for (nlohmann::json& e : events) {
    if (e.contains("frame")) e["frame"] = e["frame"].get<std::int64_t>() + engine::Time::frameCount();
    if (e.contains("time")) e["time"] = e["time"].get<double>() + engine::Time::unscaledTime();
  }
  std::string error;
  std::optional<engine::InputScript> parsed = engine::InputScript::Parse(script, error);
  if (!parsed) ADD_FAILURE() << path << ": " << error;
  return parsed ? std::move(*parsed) : engine::InputScript{};
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir_ = std::filesystem::temp_directory_path() /
               (std::string("tdq_road_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    test_support::ResetGameProcessState();
  }

  void TearDown() override {
    Stop();
    engine::io::ResetDataDirectory();
    std::filesystem::remove_all(dataDir_);
  }

  // The game as a player starts it: no scene named, the player's data in
  // this test's folder.
  bool Start() {
    app::Options options;
    options.headless = true;
    options.assetsDir = (kSource / "assets").string();
    options.dataDir = dataDir_.string();
    app_ = std::make_unique<app::GameApp>(options);
    return app_->Start();
  }

  // The end of a run, as after a quit: the progress written, the process
  // as fresh for the next start.
  void Stop() {
    if (!app_) return;
    app_->Finish();
    platform::RemoteConfig::Instance().WaitIdle();
    app_.reset();
    test_support::ResetGameProcessState();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Step();
  }
  // Frames until `done` holds, at most `seconds` of them; whether it held.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      app_->Step();
    }
    return done();
  }

  static std::string SceneName() { return engine::Runtime::Instance().activeScene().name(); }
  static engine::GameObject* Find(const std::string& path) { return engine::Runtime::Instance().activeScene().Find(path); }
  static bool Shown(const std::string& path) {
    engine::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }
  static CameraMenuController* Menu() {
    engine::GameObject* camera = Find("Main Camera");
    return camera ? camera->GetComponent<CameraMenuController>() : nullptr;
  }
  // The menu at rest in `state`: the camera and the world grids still.
  static bool MenuSettledIn(States state) {
    CameraMenuController* menu = Menu();
    if (!menu || menu->CurrentState() != state || menu->isZooming) return false;
    engine::GameObject* worlds = Find("Mundos/SeletorMundos");
    WorldSelection* selection = worlds ? worlds->GetComponent<WorldSelection>() : nullptr;
    return !selection || !selection->isAnimating();
  }

  // A tap where the object shows: through the camera it stands under (the
  // buttons camera, the HUD camera), else the main camera.
  void Tap(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << "no " << path << " in " << SceneName();
    engine::Camera* camera = nullptr;
    for (engine::Transform* t = &object->transform(); t && !camera; t = t->parent())
      camera = t->gameObject().GetComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector2 at = camera->WorldToScreenPoint(object->transform().position()).xy();
    engine::Input::Get().InjectMouseDown(at);
    Frames(1);
    engine::Input::Get().InjectMouseUp(at);
    Frames(2);
  }
  void Back() {
    engine::Input::Get().InjectBackKey();
    Frames(2);
  }

  // From the start to the level cards of world 1.
  void ToTheLabCards() {
    ASSERT_EQ(SceneName(), "Splash");
    ASSERT_TRUE(Until([] { return SceneName() == kSelector && MenuSettledIn(States::MainMenu); }, 15))
        << "the splash opens the selector on its main menu";
    Frames(60);  // the cover lifts
    Tap("SpritesMoveis/Inicio/BotaoPlay");
    ASSERT_TRUE(Until([] { return MenuSettledIn(States::WorldSelection); }, 5)) << "Play opens the world selection";
    Tap("Mundos/SeletorMundos/world:1");
    ASSERT_TRUE(Until([] { return MenuSettledIn(States::LevelSelection) && Shown(kLabGrid + "2:labFase01"); }, 5))
        << "world 1 drops its cards";
    Frames(30);
  }

  std::unique_ptr<app::GameApp> app_;
  std::filesystem::path dataDir_;
};

TEST_F(RoadTest, FromTheSplashThroughTheFirstLevelAndBackWithTheProgressKept) {
  // The splash, the selector's menus, the end panel and the pause menu play
  // clean, as the levels do: nothing logged as a warning or an error.
  const test_support::LogWatch watch;
  ASSERT_TRUE(Start());
  const std::optional<std::string> second = SecondLevel();
  // The first level opens the next of its world, built or not.
  const std::string secondName = second.value_or("labFase02");
  const std::string secondCard = kLabGrid + "3:" + secondName;
  ASSERT_NO_FATAL_FAILURE(ToTheLabCards());

  // The first level, by its card, played by its solve script.
  Tap(kLabGrid + "2:labFase01");
  ASSERT_TRUE(Until([] { return SceneName() == kFirstLevel; }, 10)) << "the first card opens the first level";
  engine::Input::Get().PlayScript(FromNow(kSource / "tests/levels/labFase01.json"));
  auto* exit = [] {
    EndLevelTriggerController* found = nullptr;
    engine::Runtime::Instance().activeScene().ForEachObject([&found](engine::GameObject& g) {
      if (!found) found = g.GetComponent<EndLevelTriggerController>();
    });
    return found;
  }();
  ASSERT_NE(exit, nullptr);
  ASSERT_TRUE(Until([exit] { return !exit->IsActive; }, 180)) << "the solve script reaches the exit";
  EXPECT_EQ(exit->scoredCandies.size(), 3u);
  ASSERT_TRUE(Until([] { return engine::Input::Get().scriptFinished(); }, 30));
  ASSERT_TRUE(Until([] { return Shown(kEndButtons + "BotaoContinue"); }, 5)) << "the end panel shows";
  Frames(5 * 60);  // the candies fly in, the score and the sugar count up

  if (second) {
    // On to the second level from the end panel, then the pause menu.
    Tap(kEndButtons + "BotaoContinue");
    ASSERT_TRUE(Until([&] { return SceneName() == *second; }, 10)) << "continue opens " << *second;
  } else {
    // No second level yet: continue would return to the selector, so the
    // road plays the first level again to pause in it.
    Tap(kEndButtons + "BotaoRestart");
    ASSERT_TRUE(Until([] { return engine::Time::timeSinceLevelLoad() < 0.5; }, 10)) << "restart reloads the level";
    EXPECT_EQ(SceneName(), kFirstLevel);
  }
  Frames(6 * 60);  // the title has played
  Back();
  ASSERT_TRUE(Until([] { return engine::Time::timeScale() == 0; }, 3)) << "the back key pauses";
  Frames(60);
  Tap(kPauseButtons + "BotaoMapaMundi");
  ASSERT_TRUE(Until([] { return SceneName() == kSelector && MenuSettledIn(States::WorldSelection); }, 10))
      << "the pause menu returns to the selector, on the world selection";

  // Quit as a player does: the back key to the main menu, once more for
  // the quit window, and its quit button.
  Frames(60);
  Back();
  ASSERT_TRUE(Until([] { return MenuSettledIn(States::MainMenu); }, 5));
  Back();
  ASSERT_TRUE(Until([] { return Shown("CameraBotoes/MiddleCenter/PopUpExit"); }, 3)) << "the quit window opens";
  Frames(30);
  Tap("CameraBotoes/MiddleCenter/PopUpExit/BotaoSair");
  ASSERT_TRUE(Until([] { return engine::Runtime::Instance().quitRequested(); }, 5)) << "the quit button quits";
  Stop();

  // The game again, on the same data.
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(ToTheLabCards());
  for (int i = 0; i < 3; ++i) {
    const std::string trophy = kLabGrid + "2:labFase01/Coletaveis/" + std::to_string(i);
    ASSERT_NE(Find(trophy), nullptr);
    auto* sprite = Find(trophy)->GetComponent<engine::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->color().a, 0.0f) << "candy " << i << " shows on the first level's card";
  }
  EXPECT_TRUE(Managers::Get<SaveManager>().IsOpen(secondName)) << "the next level is open";
  if (second) {
    EXPECT_FALSE(Shown(secondCard + "/Lock")) << "the second level's card is open";
  } else {
    EXPECT_TRUE(Shown(secondCard + "/Lock")) << "a level not built yet stays locked on its card";
  }
  EXPECT_EQ(watch.Problems(), std::vector<std::string>{}) << "the road logged warnings or errors";
}

}  // namespace
