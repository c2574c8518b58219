/*
 * Finds a mechanism's named parts and ties a box collider's enabled state to its size. A failed
 * look-up by name yields an empty reference, so callers can carry on and test each part before
 * using it.
 */
#include "mechanisms/machines/doors/mechanism_parts.hpp"

#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/utils/transform_extension.hpp"

// A null root is reported as a missing child too, so after a failed parent look-up each child
// sought below it logs its own line.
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

void MechanismParts::FollowFold(engine::BoxCollider& box) {
  const engine::Vector3 size = box.size();
  // Sizes count by magnitude and depth is ignored. A box of -5 by 1 stays enabled, one of 5 by 0.5
  // is switched off.
  box.SetEnabled(std::fabs(size.x) >= kFoldedSize && std::fabs(size.y) >= kFoldedSize);
}

std::shared_ptr<engine::Callback> MechanismParts::FollowsFold(const engine::Ref<engine::BoxCollider>& box) {
  // The callback holds the reference and looks it up at each call, so it may outlive the box.
  return engine::Callback::Make([box](const engine::Value&) {
    if (engine::BoxCollider* b = box.get()) FollowFold(*b);
  });
}

void MechanismParts::Missing(const engine::Component& owner, std::string_view path, std::string_view what) {
  engine::log::Error("{} '{}': no {} \"{}\"; the part stays still", owner.TypeName(), owner.gameObject().Path(), what,
                     path);
}
