#pragma once
// A fresh engine, registry, configuration and remote stand-in for each test,
// and an assets folder of the test's own so that "prefs.ini"
// holds what the test writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/io/resources.hpp"
#include "game/core/project_prefs.hpp"
#include "game/game_types.hpp"
#include "game/managers/managers.hpp"
#include "platform/remote_config/remote_config.hpp"

namespace tdq_test {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    RegisterGameTypes(engine::TypeRegistry::Instance());
    Assets::Scripts::Managers::Managers::ResetForTests();
    Assets::Scripts::Core::ProjectPrefs::ResetForTests();

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("tdq_services_") + info->test_suite_name() + "_" + info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "resources");
    engine::io::Resources::SetRoot(root_);
    // The player's real data directory is never read or written by a test.
    engine::io::SetDataDirectory(root_ / "data");
    engine::io::PreferencesStore::ResetInstance();

    remote().Reset();
    remote().SetValuesFile(root_ / "no_remote_values.json");
  }

  void TearDown() override {
    remote().ReleaseHeldFetch();
    remote().WaitIdle();
    Assets::Scripts::Managers::Managers::ResetForTests();
    engine::Runtime::Reset();
    remote().Reset();
    engine::io::PreferencesStore::ResetInstance();
    std::filesystem::remove_all(root_);
  }

  static platform::RemoteConfig& remote() { return platform::RemoteConfig::Instance(); }

  void WritePrefs(std::string_view text) {
    std::ofstream(root_ / "resources" / "prefs.ini", std::ios::binary) << text;
    Assets::Scripts::Core::ProjectPrefs::ResetForTests();
  }

  // Lets the fetch end on its worker, then runs one frame, whose dispatcher
  // drain brings the completion onto this thread.
  void FinishFetch() {
    remote().WaitIdle();
    engine::Runtime::Instance().Frame(1.0 / 60.0);
  }

  std::filesystem::path root_;
};

}  // namespace tdq_test
