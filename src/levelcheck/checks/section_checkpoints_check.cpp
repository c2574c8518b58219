// Every camera section after the first is opened by a section trigger
// (LevelTriggerController with its SectionId) that sets the checkpoint
// there; a section no trigger opens is never shown, and one opened without
// a checkpoint sends a reset back to the section before.

#include <fmt/format.h>

#include "characters/camera/section.hpp"
#include "engine/core/game_object.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"
#include "levelflow/level_trigger_controller.hpp"

namespace levelcheck {

void CheckSectionCheckpoints(const SceneView& scene, Warnings& warnings) {
  if (!scene.IsLevel()) return;
  const std::vector<LevelTriggerController*> triggers = scene.All<LevelTriggerController>();
  for (Section* section : scene.All<Section>()) {
    if (!section->locked) continue;
    const LevelTriggerController* opener = nullptr;
    bool checkpoint = false;
    for (const LevelTriggerController* t : triggers) {
      if (t->SectionId != section->id) continue;
      if (!opener) opener = t;
      checkpoint = checkpoint || t->ShouldSetCheckpoint;
    }
    if (!opener) {
      warnings.Add(*section, "id",
                   fmt::format("no section trigger opens section {} (a LevelTriggerController with SectionId {})",
                               section->id, section->id));
    } else if (!checkpoint) {
      warnings.Add(*opener, "ShouldSetCheckpoint",
                   fmt::format("section {} opens without a checkpoint: a reset there goes back to the section before",
                               section->id));
    }
  }
}

}  // namespace levelcheck
