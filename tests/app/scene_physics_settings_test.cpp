// Each scene's physics settings, applied as it loads: the world's layer
// matrix is the scene's own, whichever scene came before.

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/scene_settings.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using app_test::AppElsewhere;

// The pairs where the world and the active scene's settings disagree.
int PairsOffTheScenesMatrix() {
  auto& rt = engine::Runtime::Instance();
  const engine::io::SceneSettings defaults;
  const engine::io::SceneSettings* settings = rt.GetSystem<engine::io::SceneSettingsRegistry>().Find(rt.activeScene());
  if (!settings) settings = &defaults;
  const auto& world = rt.GetSystem<engine::PhysicsWorld>();
  int off = 0;
  for (int a = 0; a < engine::io::LayerTable::kLayerCount; ++a)
    for (int b = 0; b < engine::io::LayerTable::kLayerCount; ++b)
      if (world.GetIgnoreLayerCollision(a, b) == settings->Collides(a, b)) ++off;
  return off;
}

// The pairs of layers kept apart.
int IgnoredPairs() {
  const auto& world = engine::Runtime::Instance().GetSystem<engine::PhysicsWorld>();
  int ignored = 0;
  for (int a = 0; a < engine::io::LayerTable::kLayerCount; ++a)
    for (int b = a; b < engine::io::LayerTable::kLayerCount; ++b) ignored += world.GetIgnoreLayerCollision(a, b);
  return ignored;
}

TEST_F(AppElsewhere, EachSceneLoadsWithItsOwnLayerMatrix) {
  Start(Defaults());
  auto& rt = engine::Runtime::Instance();
  EXPECT_EQ(PairsOffTheScenesMatrix(), 0);
  const int splash = IgnoredPairs();
  // A level that keeps other layers apart, then the splash again.
  for (const char* scene : {"labFase01", "Splash", "labFase01"}) {
    ASSERT_TRUE(rt.LoadSceneNow(scene)) << scene;
    EXPECT_EQ(PairsOffTheScenesMatrix(), 0) << scene;
  }
  EXPECT_NE(IgnoredPairs(), splash);
}

}  // namespace
