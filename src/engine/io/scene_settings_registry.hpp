#pragma once
// The settings of the scenes the loader has built, for the engine layers to
// read when a scene comes in:
//
//   void PhysicsSystem::OnSceneLoaded(engine::Scene& scene) {
//     auto* registry = engine::Runtime::Instance().FindSystem<engine::io::SceneSettingsRegistry>();
//     if (const auto* s = registry ? registry->Find(scene) : nullptr) ...
//   }
//
// The loader puts a scene's entry before the runtime swaps the scene in;
// the entry goes when the scene starts to unload. One per runtime.

#include <map>

#include "engine/core/runtime.hpp"
#include "engine/io/scene_settings.hpp"

namespace engine::io {

class SceneSettingsRegistry final : public System {
 public:
  void Put(const Scene& scene, SceneSettings settings);
  const SceneSettings* Find(const Scene& scene) const;
  void OnSceneUnloading(Scene& scene) override;

 private:
  std::map<const Scene*, SceneSettings> byScene_;
};

}  // namespace engine::io
