#include "levelcheck/scene_view.hpp"

#include <cstdint>

#include "characters/characters_controller.hpp"
#include "engine/io/layer_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "levelflow/reset_trigger_controller.hpp"
#include "mechanisms/triggers/trigger_activator.hpp"

namespace levelcheck {
namespace {

// Colliders on these layers are no ground: the characters' bodies and tap
// colliders, zones, the HUD.
std::uint32_t NotGround() {
  return engine::io::LayerTable::Current().Mask({"Ignore Raycast", "UI", "players", "HUD", "TOPHUD"});
}

}  // namespace

SceneView::SceneView(const engine::Scene& scene) : scene_(scene) {
  isLevel_ = !All<CharactersController>().empty();
  const std::uint32_t notGround = NotGround();
  scene_.ForEachObject(
      [&](engine::GameObject& g) {
        if (notGround & (1u << static_cast<unsigned>(g.layer()))) return;
        for (engine::Collider* c : g.GetComponents<engine::Collider>()) {
          if (c->isTrigger()) continue;
          engine::Rigidbody* body = c->attachedRigidbody();
          solids_.push_back({c->bounds(), &g, body != nullptr});
        }
      },
      false);
  for (ResetTriggerController* reset : All<ResetTriggerController>()) {
    if (!reset->gameObject().activeInHierarchy()) continue;
    for (TriggerActivator* zone : reset->gameObject().GetComponentsInChildren<TriggerActivator>())
      for (engine::Collider* c : zone->gameObject().GetComponents<engine::Collider>())
        resetZones_.push_back({c->bounds(), &zone->gameObject(), false});
  }
}

const SceneView::Box* SceneView::SolidBelow(float x, float y, float slack, bool staticOnly) const {
  const Box* best = nullptr;
  for (const Box& b : solids_) {
    if (staticOnly && b.moves) continue;
    if (x < b.bounds.min().x - slack || x > b.bounds.max().x + slack) continue;
    const float top = b.bounds.max().y;
    if (top > y) continue;
    if (!best || top > best->bounds.max().y) best = &b;
  }
  return best;
}

}  // namespace levelcheck
