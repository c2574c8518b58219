#include "mechanisms/machines/doors/mechanism_parts.hpp"

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "game/utils/transform_extension.hpp"

engine::Ref<engine::Transform> MechanismParts::Child(const engine::Component& owner, const engine::Transform* root,
                                                     std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) {
    Missing(owner, path, "child");
    return {};
  }
  return engine::RefTo(*t);
}

engine::Ref<engine::Transform> MechanismParts::Child(const engine::Component& owner, std::string_view path) {
  return Child(owner, &owner.transform(), path);
}

std::vector<engine::Ref<engine::Transform>> MechanismParts::ChildrenMatching(const engine::Transform& root,
                                                                             std::string_view pattern) {
  std::vector<engine::Ref<engine::Transform>> out;
  for (engine::Transform* child : Assets::Scripts::Utils::TransformExtension::FindChildren(root, pattern))
    out.push_back(engine::RefTo(*child));
  return out;
}

void MechanismParts::Missing(const engine::Component& owner, std::string_view path, std::string_view what) {
  engine::log::Error("{} '{}': no {} \"{}\"; the part stays still", owner.TypeName(), owner.gameObject().Path(), what,
                     path);
}
