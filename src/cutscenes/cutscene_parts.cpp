/*
 * Looks up cut-scene objects by name and shifts them in local space. Find narrows the search to
 * the group first, so an object of the same name elsewhere is not taken by mistake.
 */
#include "cutscenes/cutscene_parts.hpp"

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"

namespace CutsceneParts {

engine::Ref<engine::Transform> Find(const engine::Component& owner, std::string_view group, std::string_view name) {
  engine::Transform* root = &owner.transform();
  if (!group.empty()) {
    root = root->FindInDescendants(group);
    // Must return here, since the search below goes through root.
    if (!root) {
      engine::log::Error("{}: no \"{}\" below it to hold \"{}\"", owner.gameObject().Path(), std::string(group),
                         std::string(name));
      return {};
    }
  }
  engine::Transform* found = root->FindInDescendants(name);
  if (!found)
    engine::log::Error("{}: no \"{}\" below \"{}\"", owner.gameObject().Path(), std::string(name),
                       root->gameObject().Path());
  return engine::RefTo(found);
}

void MoveLocal(engine::Transform& t, engine::Vector3 delta) { t.SetLocalPosition(t.localPosition() + delta); }

void SetLocalY(engine::Transform& t, float y) {
  // Starts from the current position so that x and z are kept.
  engine::Vector3 p = t.localPosition();
  p.y = y;
  t.SetLocalPosition(p);
}

}  // namespace CutsceneParts
