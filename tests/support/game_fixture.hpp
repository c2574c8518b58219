#pragma once
// The fresh start of every test of the game's own code: before and after
// each test the process-wide state is cleared (game_process.hpp), every
// subsystem's types are registered each time (a test never depends on what
// an earlier test of the binary registered), the layer table is the
// default one, and the test has a folder of its own (test_folder.hpp),
// removed whole at the end. The area names the folder
// ("tdq_<area>_<suite>_<test>_<pid>").
//
// Fixtures of a subsystem derive from it and keep their own class names
// and helpers; a test binary that uses it links the app library.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/type_registration.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/resources.hpp"
#include "game_process.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "test_folder.hpp"

namespace test_support {

class GameFixture : public ::testing::Test {
 protected:
  explicit GameFixture(std::string area) : area_(std::move(area)) {}

  void SetUp() override {
    ResetGameProcessState();
    engine::io::ResetDataDirectory();
    engine::io::LayerTable::Current() = engine::io::LayerTable();
    app::RegisterAllTypes();
    folder_.emplace(area_);
  }

  void TearDown() override {
    platform::RemoteConfig::Instance().WaitIdle();
    ResetGameProcessState();
    engine::io::ResetDataDirectory();
    folder_.reset();
  }

  const std::filesystem::path& Folder() const { return folder_->path(); }

  // The services read their assets (prefs.ini) from "<folder>/resources",
  // made empty, and the remote values from a file that does not exist.
  void ServicesReadTheFolder() {
    std::filesystem::create_directories(Folder() / "resources");
    engine::io::Resources::SetRoot(Folder());
    platform::RemoteConfig::Instance().Reset();
    platform::RemoteConfig::Instance().SetValuesFile(Folder() / "no_remote_values.json");
  }

 private:
  std::string area_;
  std::optional<TestFolder> folder_;
};

}  // namespace test_support
