#include "app/scene_physics_settings.hpp"

#include "engine/core/runtime.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/io/scene_settings_registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"

namespace app {
namespace {

// Gravity when a scene names none, in the game's units per second squared.
constexpr engine::Vector3 kDefaultGravity{0, -981, 0};

void Apply(engine::Scene& scene) {
  auto& rt = engine::Runtime::Instance();
  auto& world = rt.GetSystem<engine::PhysicsWorld>();
  for (const auto& [name, layer] : engine::io::LayerTable::Current().names()) world.SetLayerName(layer, name);
  const engine::io::SceneSettings* settings = nullptr;
  if (auto* registry = rt.FindSystem<engine::io::SceneSettingsRegistry>()) settings = registry->Find(scene);
  engine::io::SceneSettings defaults;
  if (!settings) settings = &defaults;
  engine::Physics::SetGravity(settings->gravity ? engine::Vector3(settings->gravity->x, settings->gravity->y, 0)
                                                : kDefaultGravity);
  // The world filters its colliders again only for the pairs that change;
  // most scenes keep the last scene's matrix.
  for (int a = 0; a < engine::io::LayerTable::kLayerCount; ++a)
    for (int b = a; b < engine::io::LayerTable::kLayerCount; ++b)
      world.IgnoreLayerCollision(a, b, !settings->Collides(a, b));
}

}  // namespace

void ApplySceneSettingsOnLoad() {
  engine::Runtime::Instance().SceneLoaded.Subscribe([](engine::Scene& scene) { Apply(scene); });
}

}  // namespace app
