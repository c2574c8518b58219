// The executable started from a folder that is not the source tree: every
// service that reads assets finds them through --assets.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "game/model/candy_info.hpp"
#include "platform/game_services/game_services_platform.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "platform/services.hpp"

namespace {

class AppElsewhere : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tdq-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previousDir_ = std::filesystem::current_path();
    if (const char* assets = std::getenv("TDQ_ASSETS")) previousAssets_ = assets;
    ::unsetenv("TDQ_ASSETS");
    std::filesystem::current_path(root_);
    platform::ResetAllServices();
  }
  void TearDown() override {
    platform::RemoteConfig::Instance().WaitIdle();
    platform::GameServicesPlatform::Instance().WaitIdle();
    app_.reset();
    engine::Runtime::Reset();
    Assets::Scripts::Managers::Managers::ResetForTests();
    platform::ResetAllServices();
    engine::io::PreferencesStore::ResetInstance();
    engine::io::ResetDataDirectory();
    std::filesystem::current_path(previousDir_);
    if (previousAssets_) ::setenv("TDQ_ASSETS", previousAssets_->c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void Start(app::Options options) {
    options.headless = true;
    options.assetsDir = (std::filesystem::path(TDQ_SOURCE_DIR) / "assets").string();
    options.dataDir = (root_ / "data").string();
    app_ = std::make_unique<app::GameApp>(options);
    ASSERT_TRUE(app_->Start());
  }

  std::filesystem::path root_;
  std::filesystem::path previousDir_;
  std::optional<std::string> previousAssets_;
  std::unique_ptr<app::GameApp> app_;
};

TEST_F(AppElsewhere, AScoreReportsItsAchievementFromAnyWorkingFolder) {
  // A player who signed in before: the silent sign-in at start succeeds.
  std::filesystem::create_directories(root_ / "data");
  { std::ofstream(root_ / "data" / platform::GameServicesPlatform::kStateFileName) << R"({"signed_in":true})"; }
  app::Options options;
  options.scene = "labFase01";
  Start(options);
  auto& services = platform::GameServicesPlatform::Instance();
  for (int i = 0; i < 10 && !services.IsAuthenticated(); ++i) {
    services.WaitIdle();
    app_->Step();
  }
  ASSERT_TRUE(services.IsAuthenticated());

  const std::vector<Assets::Scripts::Model::CandyInfo> candies = {{0, 300}};
  Assets::Scripts::Managers::Managers::Get<Assets::Scripts::Managers::SaveManager>().SetScore("labFase01", candies);
  std::optional<platform::Achievement> tier = services.GetAchievement("achievement_candy_tier_1");
  ASSERT_TRUE(tier) << "the achievement list was not found";
  EXPECT_EQ(tier->current_steps, 30);
}

}  // namespace
