/*
 * Looks a child up by name through the parent's transform and returns its scene object, or null
 * when none is found.
 */
#include "game/utils/game_object_extension.hpp"

namespace Assets::Scripts::Utils {

engine::GameObject* GameObjectExtension::FindChild(const engine::GameObject& gameObject, std::string_view name) {
  engine::Transform* child = gameObject.transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}

}  // namespace Assets::Scripts::Utils
