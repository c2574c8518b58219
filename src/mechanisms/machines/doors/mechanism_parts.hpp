#pragma once
// Look-ups of a mechanism's named children. A missing child is a level-data
// error: it is logged with the mechanism's type and object, and the part is
// left empty, so that the mechanism moves what it has and never crashes.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {
class BoxCollider;
class Callback;
class Component;
}

struct MechanismParts {
  MechanismParts() = delete;

  // The child (or path "A/B") below `root`, logged when missing.
  static engine::Ref<engine::Transform> Child(const engine::Component& owner, const engine::Transform* root,
                                              std::string_view path);
  static engine::Ref<engine::Transform> Child(const engine::Component& owner, std::string_view path);
  // The first T on that child, logged when the child or the T is missing.
  template <class T>
  static engine::Ref<T> ChildComponent(const engine::Component& owner, const engine::Transform* root,
                                       std::string_view path) {
    engine::Transform* child = Child(owner, root, path).get();
    if (!child) return {};
    T* found = child->gameObject().GetComponent<T>();
    if (!found) Missing(owner, path, "component");
    return found ? engine::RefTo(*found) : engine::Ref<T>();
  }
  // Entry `index` of a list of parts; null when the index is outside it or
  // the part is gone.
  static engine::Transform* At(const std::vector<engine::Ref<engine::Transform>>& parts, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) return nullptr;
    return parts[static_cast<std::size_t>(index)].get();
  }
  // The direct children whose names match the pattern (searching), in
  // child order; none is no error.
  static std::vector<engine::Ref<engine::Transform>> ChildrenMatching(const engine::Transform& root,
                                                                      std::string_view pattern);
  // The first T of each of those children that has one.
  template <class T>
  static std::vector<engine::Ref<T>> ComponentsOf(const std::vector<engine::Ref<engine::Transform>>& children) {
    std::vector<engine::Ref<T>> out;
    for (const auto& ref : children)
      if (engine::Transform* t = ref.get())
        if (T* c = t->gameObject().GetComponent<T>()) out.push_back(engine::RefTo(*c));
    return out;
  }

  // A collider that folds away to nothing (a drawbridge's board, a jet's
  // column at rest) takes no part while folded: a box of no size cannot
  // collide, and nothing should stand where the mechanism shows nothing.
  // Below this size on either side a box counts as folded.
  static constexpr float kFoldedSize = 1.0f;
  // Switches the collider on or off by its size now.
  static void FollowFold(engine::BoxCollider& box);
  // The same as a tween's onUpdate and onComplete, for a collider whose
  // size a tween folds or unfolds.
  static std::shared_ptr<engine::Callback> FollowsFold(const engine::Ref<engine::BoxCollider>& box);

 private:
  static void Missing(const engine::Component& owner, std::string_view path, std::string_view what);
};
