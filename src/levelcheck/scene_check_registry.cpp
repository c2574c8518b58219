#include "levelcheck/scene_check_registry.hpp"

#include <algorithm>

#include "levelcheck/scene_view.hpp"

namespace levelcheck {

SceneCheckRegistry& SceneCheckRegistry::Instance() {
  static SceneCheckRegistry registry;
  return registry;
}

void SceneCheckRegistry::Add(std::string name, SceneCheck check) {
  if (std::any_of(checks_.begin(), checks_.end(), [&](const Entry& e) { return e.name == name; })) return;
  checks_.push_back({std::move(name), check});
}

std::vector<SceneWarning> CheckScene(const engine::Scene& scene) {
  SceneView view(scene);
  Warnings warnings;
  for (const auto& entry : SceneCheckRegistry::Instance().checks()) entry.check(view, warnings);
  return warnings.list();
}

}  // namespace levelcheck
