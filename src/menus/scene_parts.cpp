/*
 * Looks up objects by name or path and answers with plain pointers, null when nothing matches.
 */
#include "menus/scene_parts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"

namespace menus {

engine::GameObject* FindObject(const engine::Scene& scene, std::string_view name) {
  engine::GameObject* active = nullptr;
  engine::GameObject* any = nullptr;
  // One walk records both the first match and the first active match, so a hidden object met early
  // gives way to an active one met later. Objects being destroyed do not count.
  scene.ForEachObject([&](engine::GameObject& g) {
    if (g.name() != name || g.IsDestroying()) return;
    if (!any) any = &g;
    if (!active && g.activeInHierarchy()) active = &g;
  });
  return active ? active : any;
}

engine::GameObject* FindChild(const engine::Transform* parent, std::string_view path) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace menus
