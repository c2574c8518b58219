// Where the ground ends and nothing lies below, a character who walks off
// falls out of the level for good unless a reset zone under the drop
// catches them. Ground here is the solid that does not move; the ends
// looked at are those inside the level's camera sections (the walls'
// outer sides are not).

#include <fmt/format.h>

#include <cmath>

#include "characters/camera/section.hpp"
#include "engine/core/game_object.hpp"
#include "levelcheck/checks/checks.hpp"
#include "levelcheck/scene_view.hpp"

namespace levelcheck {
namespace {

bool InsideSolid(const SceneView& scene, engine::Vector2 p) {
  for (const SceneView::Box& b : scene.Solids())
    if (b.bounds.Contains(p)) return true;
  return false;
}

bool InsideSections(const std::vector<Section*>& sections, engine::Vector2 p) {
  if (sections.empty()) return true;
  for (const Section* s : sections) {
    const engine::Rect& r = s->boundaries;
    if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) return true;
  }
  return false;
}

bool CaughtByReset(const SceneView& scene, float x, float top) {
  for (const SceneView::Box& zone : scene.ResetZones())
    if (x >= zone.bounds.min().x && x <= zone.bounds.max().x && zone.bounds.min().y < top) return true;
  return false;
}

}  // namespace

void CheckDropResets(const SceneView& scene, Warnings& warnings) {
  if (!scene.IsLevel()) return;
  const std::vector<Section*> sections = scene.All<Section>();
  for (const SceneView::Box& ground : scene.Solids()) {
    if (ground.moves) continue;
    const float top = ground.bounds.max().y;
    for (const float side : {-1.0f, 1.0f}) {
      const float edge = side < 0 ? ground.bounds.min().x : ground.bounds.max().x;
      const engine::Vector2 beyond{edge + side, top + 1};
      // A wall or more ground at the same height: no drop here.
      if (InsideSolid(scene, beyond) || !InsideSections(sections, beyond)) continue;
      if (scene.SolidBelow(beyond.x, top)) continue;
      if (CaughtByReset(scene, beyond.x, top)) continue;
      warnings.Add(*ground.object, fmt::format("nothing below its {} end (x {}, y {}) and no reset zone to catch a "
                                               "character who falls there",
                                               side < 0 ? "left" : "right", std::round(edge), std::round(top)));
    }
  }
}

}  // namespace levelcheck
