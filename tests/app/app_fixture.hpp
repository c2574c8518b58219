#pragma once
// The game started as the executable starts it, headless, from a working
// folder of the test's own (not the source tree, without TDQ_ASSETS), with
// its data in that folder. Everything process-wide is put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.hpp"
#include "platform/game_services/game_services_platform.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "platform/services.hpp"
#include "../support/game_fixture.hpp"

namespace app_test {

class AppElsewhere : public test_support::GameFixture {
 protected:
  AppElsewhere() : GameFixture("app") {}

  void SetUp() override {
    GameFixture::SetUp();
    root_ = Folder();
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
    platform::ResetAllServices();
    std::filesystem::current_path(previousDir_);
    if (previousAssets_) ::setenv("TDQ_ASSETS", previousAssets_->c_str(), 1);
    GameFixture::TearDown();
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
