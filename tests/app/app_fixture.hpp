#pragma once
// The game started as the executable starts it, headless, from a working
// folder of the test's own (not the source tree, without TDQ_ASSETS), with
// its data in that folder. Everything process-wide is put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/managers/managers.hpp"
#include "platform/game_services/game_services_platform.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "platform/services.hpp"

namespace app_test {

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

  // Headless, the shipped assets named on the command line, the data in
  // the test's folder.
  app::Options Defaults(app::Options options = {}) const {
    options.headless = true;
    options.assetsDir = (std::filesystem::path(TDQ_SOURCE_DIR) / "assets").string();
    options.dataDir = (root_ / "data").string();
    return options;
  }
  void Start(app::Options options) {
    app_ = std::make_unique<app::GameApp>(Defaults(options));
    ASSERT_TRUE(app_->Start());
  }

  std::filesystem::path root_;
  std::filesystem::path previousDir_;
  std::optional<std::string> previousAssets_;
  std::unique_ptr<app::GameApp> app_;
};

}  // namespace app_test
