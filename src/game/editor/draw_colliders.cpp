/*
 * Rebuilds the list of boxes from the colliders on every call and keeps nothing in between.
 */
#include "game/editor/draw_colliders.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"

std::vector<DrawColliders::WireBox> DrawColliders::WireBoxes() const {
  std::vector<WireBox> out;
  for (engine::BoxCollider* box : GetComponentsInChildren<engine::BoxCollider>(true)) {
    const engine::Vector3 at = box->transform().position() + box->center();
    // A box centred at z 0 is listed at z -10.
    out.push_back({{at.x, at.y, at.z - 10}, box->size()});
  }
  return out;
}
