// A section trigger walks the characters it waits for (TargetCharacters)
// into the new section and sets the checkpoint there; a character active
// in the level that it leaves out stays behind, and is removed at the next
// restore of that checkpoint.

#include <fmt/format.h>

#include "characters/character.hpp"
#include "engine/core/game_object.hpp"
#include "game/model/weights.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"
#include "levelflow/level_trigger_controller.hpp"

namespace levelcheck {

void CheckSectionCharacters(const SceneView& scene, Warnings& warnings) {
  using Assets::Scripts::Model::Weights;
  std::int32_t active = 0;
  for (Character* c : scene.All<Character>())
    if (c->StartActive && c->gameObject().activeInHierarchy()) active |= static_cast<std::int32_t>(c->Weight());
  for (LevelTriggerController* trigger : scene.All<LevelTriggerController>()) {
    const std::int32_t missing = active & ~static_cast<std::int32_t>(trigger->TargetCharacters);
    if (missing == 0) continue;
    warnings.Add(*trigger, "TargetCharacters",
                 fmt::format("leaves out {}, active in the level: a character the section trigger does not take "
                             "along is removed at the next restore",
                             Assets::Scripts::Model::ToString(static_cast<Weights>(missing))));
  }
}

}  // namespace levelcheck
