/*
 * Keys each scene's settings by the scene's address, so an entry has to be erased before another
 * scene can be allocated there.
 */
#include "engine/io/scene_settings_registry.hpp"

namespace engine::io {

void SceneSettingsRegistry::Put(const Scene& scene, SceneSettings settings) {
  byScene_.insert_or_assign(&scene, std::move(settings));
}

const SceneSettings* SceneSettingsRegistry::Find(const Scene& scene) const {
  auto it = byScene_.find(&scene);
  return it == byScene_.end() ? nullptr : &it->second;
}

void SceneSettingsRegistry::OnSceneUnloading(Scene& scene) { byScene_.erase(&scene); }

}  // namespace engine::io
