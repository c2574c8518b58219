// A level ends when the characters reach its exit: without an end-of-level
// trigger it cannot be finished.

#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"
#include "levelflow/end_level_trigger_controller.hpp"

namespace levelcheck {

void CheckLevelExit(const SceneView& scene, Warnings& warnings) {
  if (!scene.IsLevel()) return;
  for (EndLevelTriggerController* exit : scene.All<EndLevelTriggerController>())
    if (exit->gameObject().activeInHierarchy()) return;
  warnings.AddScene("the level has no exit: no active EndLevelTriggerController");
}

}  // namespace levelcheck
