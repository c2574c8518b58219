#pragma once
// A fresh engine, registry, configuration and remote stand-in for each test,
// and an assets folder of the test's own so that "prefs.ini"
// holds what the test writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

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
#include "../support/services_state.hpp"
#include "../support/test_folder.hpp"

namespace tdq_test {

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetServicesState();
    // Each time: no test depends on what an earlier one registered.
    engine::RegisterCoreTypes(engine::TypeRegistry::Instance());
    RegisterGameTypes(engine::TypeRegistry::Instance());

    folder_.emplace("services");
    root_ = folder_->path();
    std::filesystem::create_directories(root_ / "resources");
    engine::io::Resources::SetRoot(root_);
    // The player's real data directory is never read or written by a test.
    engine::io::SetDataDirectory(root_ / "data");
    remote().SetValuesFile(root_ / "no_remote_values.json");
  }

  void TearDown() override {
    remote().ReleaseHeldFetch();
    remote().WaitIdle();
    test_support::ResetServicesState();
    engine::io::ResetDataDirectory();
    folder_.reset();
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

 private:
  std::optional<test_support::TestFolder> folder_;
};

}  // namespace tdq_test
