#include "app/game_app.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>

#include "app/report.hpp"
#include "app/scene_check_run.hpp"
#include "app/scene_physics_settings.hpp"
#include "app/type_registration.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/io/assets_directory.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_assets.hpp"
#include "engine/text/text_warnings.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/localization/localization_utils.hpp"
#include "platform/localization/localization.hpp"
#include "platform/url_opener.hpp"

namespace app {
namespace {

volatile std::sig_atomic_t quitSignal = 0;
void OnSignal(int) { quitSignal = 1; }

constexpr double kHeadlessDelta = 1.0 / 60.0;

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  // The display outlives the run: it must not call back into a freed one.
  if (screenshotToken_) engine::render::Display::Get().ScreenshotWritten.Unsubscribe(screenshotToken_);
}

bool GameApp::Start() {
  if (started_) return true;
  started_ = true;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::text::SetWarningSink([](std::string_view m) { engine::log::Warning(m); });
  if (options_.seed) engine::Random::Seed(*options_.seed);
  if (!options_.dataDir.empty()) engine::io::SetDataDirectory(options_.dataDir);
  RegisterAllTypes();

  std::vector<const char*> args;
  if (!options_.assetsDir.empty()) {
    args = {"--assets", options_.assetsDir.c_str()};
  }
  std::string error;
  auto assets = engine::io::AssetsDirectory::Find(args, &error);
  if (!assets) {
    engine::log::Error("No assets folder found{}{}", error.empty() ? "" : ": ", error);
    return false;
  }
  try {
#ifdef NDEBUG
    engine::io::InstallSceneLoader(*assets);
#else
    // Debug builds say at once what looks wrong in a scene's data.
    engine::io::InstallSceneLoader(*assets, &LogSceneWarnings);
#endif
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
    return false;
  }
  engine::SpriteAssets::Instance().SetRoot(*assets);
  auto& localization = platform::Localization::Instance();
  localization.LoadFrom(*assets / "localization");
  if (!options_.language.empty()) {
    // For this run only: the player's stored choice stays as it is.
    if (!LocalizationUtils::UseLanguageForThisRun(options_.language)) {
      engine::log::Error("Unknown language '{}'", options_.language);
      return false;
    }
  } else {
    LocalizationUtils::GetCurrentLanguage();  // applies the stored choice
  }
  ApplySceneSettingsOnLoad();

  auto& display = engine::render::Display::Get();
  engine::render::DisplayOptions displayOptions;
  displayOptions.headless = options_.headless;
  if (!options_.headless) {
    displayOptions.width = 1280;
    displayOptions.height = 720;
  }
  if (!display.Open(displayOptions) && !options_.headless) {
    engine::log::Warning("No window could be opened; running headless");
  }
  engine::Input::Get();  // owns the event pump from the first frame on
  engine::ui::UISystem::Get();
  engine::ui::InstallScriptConverter();
  auto& audio = engine::AudioPlayer::Get();
  audio.LoadBank(*assets / "sounds" / "bank.json");
  if (display.windowed()) {
    audio.UseDevice();
    platform::UrlOpener::Instance().SetLaunching(true);
    // A window keeps answering when physics cannot keep up (a pile of
    // bodies): a frame's steps get a tenth of a second. Headless runs keep
    // every step, so that they are reproducible.
    engine::Runtime::Instance().SetPhysicsBudget(0.1);
  }
  if (!options_.script.empty() && !engine::Input::Get().LoadScript(options_.script)) return false;
  if (!options_.screenshot.empty()) {
    screenshotToken_ = display.ScreenshotWritten.Subscribe([this](const std::filesystem::path& path, bool ok) {
      if (path == options_.screenshot) screenshotWritten_ = ok;
    });
  }

  auto& rt = engine::Runtime::Instance();
  std::string first = options_.scene;
  if (first.empty()) {
    if (rt.buildList().empty()) {
      engine::log::Error("The build list (assets/build.json) names no scene");
      return false;
    }
    first = rt.buildList().front();
  }
  engine::log::Info("Starting ({}) in scene '{}'", display.windowed() ? "window" : "headless", first);
  if (!rt.LoadSceneNow(first)) return false;
  return true;
}

bool GameApp::ShouldStop() const {
  auto& rt = engine::Runtime::Instance();
  if (rt.quitRequested()) return true;
  if (options_.frames && framesRun_ >= *options_.frames) return true;
  if (!options_.script.empty() && !options_.frames && engine::Input::Get().scriptFinished()) return true;
  return false;
}

void GameApp::Step() {
  auto& rt = engine::Runtime::Instance();
  bool last = options_.frames && framesRun_ + 1 >= *options_.frames;
  if (last && !options_.screenshot.empty()) engine::render::Display::Get().RequestScreenshot(options_.screenshot);
  double delta = kHeadlessDelta;
  if (engine::render::Display::Get().windowed()) {
    auto now = std::chrono::steady_clock::now();
    if (lastFrame_) delta = std::chrono::duration<double>(now - *lastFrame_).count();
    lastFrame_ = now;
  }
  rt.Frame(delta);
  ++framesRun_;
  if (quitSignal) rt.Quit();
}

bool GameApp::Finish() {
  bool ok = true;
  auto& display = engine::render::Display::Get();
  if (!options_.screenshot.empty()) {
    display.ScreenshotWritten.Unsubscribe(screenshotToken_);
    screenshotToken_ = {};
    // Written at the last frame, or now (a run that ended on its script or
    // a quit); a file of an earlier run is never taken for this run's.
    if (!screenshotWritten_ && !display.SaveScreenshot(options_.screenshot)) {
      engine::log::Error("The screenshot could not be written to {}", options_.screenshot);
      ok = false;
    }
  }
  if (!options_.report.empty()) ok = WriteReport(options_.report) && ok;
  // Written only when something changed since the last save (the save
  // document already went out as the game quit).
  engine::io::PreferencesStore::Instance().SaveIfChanged();
  engine::log::Info("Finished after {} frames in scene '{}'", framesRun_,
                    engine::Runtime::Instance().activeScene().name());
  return ok;
}

int GameApp::Run() {
  if (!Start()) return 1;
  while (!ShouldStop()) Step();
  if (!engine::Runtime::Instance().quitRequested()) engine::Runtime::Instance().Quit();
  return Finish() ? 0 : 1;
}

}  // namespace app
