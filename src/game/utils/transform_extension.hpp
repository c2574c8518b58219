#pragma once
// Look-ups of children by name. Names are regular expressions that search
// (match anywhere in a child's name): "Botao" also finds "BotaoOn". A name
// that is not a valid pattern is logged and matches nothing. Children are
// seen in the scene's order, inactive ones included; the pointers are valid
// for the current call (hold an engine::Ref to keep one).

#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/regex.hpp"
#include "engine/core/transform.hpp"

namespace Assets::Scripts::Utils {

class TransformExtension {
 public:
  TransformExtension() = delete;

  // The direct children whose names match, in child order.
  static std::vector<engine::Transform*> FindChildren(const engine::Transform& transform, std::string_view name);
  static std::vector<engine::Transform*> FindChildren(const engine::Transform& transform, const engine::Regex& name);

  // Depth first below `transform`. At each object the children are examined
  // in order: a matching child is taken and ends the examination of its
  // siblings (later siblings are neither tested nor searched) and is not
  // searched below; a child that does not match is searched before its next
  // sibling. The matches in the order found.
  static std::vector<engine::Transform*> FindChildrenRecursive(const engine::Transform& transform,
                                                               std::string_view name);
  static std::vector<engine::Transform*> FindChildrenRecursive(const engine::Transform& transform,
                                                               const engine::Regex& name);

  // The first match of that same search, or null.
  static engine::Transform* FindChildRecursive(const engine::Transform& transform, std::string_view name);
  static engine::Transform* FindChildRecursive(const engine::Transform& transform, const engine::Regex& name);

  // True when the transform's object or one of its ancestors carries a T.
  template <class T>
  static bool IsChildOf(const engine::Transform& transform) {
    for (const engine::Transform* t = &transform; t != nullptr; t = t->parent())
      if (t->gameObject().GetComponent<T>() != nullptr) return true;
    return false;
  }
};

}  // namespace Assets::Scripts::Utils
