#pragma once
// Shared set-up of the drawing tests: a fresh runtime, the reflection
// tables, and the sprite assets of tests/fixtures.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_assets.hpp"

namespace engine::testing {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    RegisterRenderTypes(TypeRegistry::Instance());
    SpriteAssets::Instance().SetRoot(TDQ_SOURCE_DIR "/tests/fixtures");
  }
  void TearDown() override {
    Runtime::Reset();
    SpriteAssets::Instance().Clear();
  }

  // A root object in the active scene.
  GameObject& Make(const std::string& name, Vector3 position = {}, Transform* parent = nullptr) {
    GameObject& g = Runtime::Instance().activeScene().CreateObject(name, parent);
    g.transform().SetLocalPosition(position);
    return g;
  }
};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.width, expected.width, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.height, expected.height, tolerance) << actual << " vs " << expected;
}

}  // namespace engine::testing
