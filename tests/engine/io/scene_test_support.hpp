#pragma once
// Shared set-up of the scene-file tests: a fresh runtime, the test types,
// and the fixture assets folder (tests/fixtures: scenes/ and resources/).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/resources.hpp"
#include "scene_test_types.hpp"

namespace scene_test {

inline std::filesystem::path FixtureAssets() { return std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures"; }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    RegisterSceneTestTypes();
    CreatedLog().clear();
    engine::io::LayerTable::Current() = engine::io::LayerTable();
    engine::io::Resources::SetRoot(FixtureAssets());
  }
  void TearDown() override { engine::Runtime::Reset(); }
};

}  // namespace scene_test
