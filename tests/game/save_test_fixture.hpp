#pragma once
// The services test set-up with a data directory of the test's own: the
// preferences file and the analytics events start empty, and each test
// can look at what reached the disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/core/game_context.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/save_manager.hpp"
#include "managers_test_fixture.hpp"
#include "platform/analytics/analytics.hpp"

namespace tdq_test {

class SaveServicesTest : public ServicesTest {
 protected:
  using SaveManager = Assets::Scripts::Managers::SaveManager;
  using Managers = Assets::Scripts::Managers::Managers;

  void SetUp() override {
    ServicesTest::SetUp();
    engine::io::SetDataDirectory(root_ / "data");
    engine::io::PreferencesStore::ResetInstance();
    platform::Analytics::Instance().Reset();
    platform::Analytics::Instance().SetFileOutput(false);
    Assets::Scripts::Core::GameContext::ResetForTests();
  }

  void TearDown() override {
    ServicesTest::TearDown();
    engine::io::PreferencesStore::ResetInstance();
    platform::Analytics::Instance().Reset();
    engine::io::ResetDataDirectory();
  }

  static engine::io::PreferencesStore& store() { return engine::io::PreferencesStore::Instance(); }
  std::filesystem::path prefsFile() const { return root_ / "data" / engine::io::PreferencesStore::kFileName; }

  // Puts values into the preferences file as an earlier run would have
  // left them, then forgets the store so that the next use reads the file.
  template <class Fill>
  void StoreOnDisk(Fill fill) {
    fill(store());
    ASSERT_TRUE(store().Save());
    engine::io::PreferencesStore::ResetInstance();
  }

  // The save service of a fresh registry (its Init has run).
  SaveManager& save() { return Managers::Get<SaveManager>(); }

  // A new process: a new registry over what the disk holds.
  void Restart() {
    Managers::ResetForTests();
    engine::io::PreferencesStore::ResetInstance();
    platform::Analytics::Instance().Reset();
    platform::Analytics::Instance().SetFileOutput(false);
  }

  // The document text on disk under `key` (empty when there is none).
  std::string StoredDocument(const std::string& key = SaveManager::saveDataKey) {
    engine::io::PreferencesStore onDisk(prefsFile());
    return onDisk.Documents().GetString(key);
  }

  static std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : platform::Analytics::Instance().Events()) names.push_back(e.name);
    return names;
  }
};

}  // namespace tdq_test
