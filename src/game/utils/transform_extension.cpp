/*
 * Finds the children of a scene object by matching their names against a regular expression,
 * either one level down or through the whole subtree. The overloads that take text compile it
 * through CompileName and pass the result to the overloads that take a Regex, or return empty or
 * null when it does not compile. The recursive forms share Search, which can stop at the first
 * match or gather them all. No state is kept between calls.
 */
#include "game/utils/transform_extension.hpp"

#include <optional>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace Assets::Scripts::Utils {

namespace {

// Names come from level data and code alike; a bad one must not take the
// game down, so it is reported and finds nothing.
std::optional<engine::Regex> CompileName(std::string_view name) {
  try {
    return engine::Regex(name);
  } catch (const std::invalid_argument& e) {
    engine::log::Error("TransformExtension: '{}' is not a valid name pattern: {}", name, e.what());
    return std::nullopt;
  }
}

// Returns true to stop the whole search (the first match was asked for).
bool Search(const engine::Transform& parent, const engine::Regex& name, bool firstOnly,
            std::vector<engine::Transform*>& out) {
  // Take children A, B and C, where B, C and A's own child A1 match. A full search yields A1 and
  // B: A is searched below first, then B ends the loop before C is tested. With firstOnly, only A1
  // is taken.
  for (engine::Transform* child : parent.children()) {
    if (name.IsMatch(child->gameObject().name())) {
      out.push_back(child);
      return firstOnly;  // the match ends the examination of its siblings
    }
    // True travels up through each level of the recursion, so no further branch is entered once
    // the single match is in out.
    if (Search(*child, name, firstOnly, out)) return true;
  }
  return false;
}

}  // namespace

std::vector<engine::Transform*> TransformExtension::FindChildren(const engine::Transform& transform,
                                                                 std::string_view name) {
  auto regex = CompileName(name);
  if (!regex) return {};
  return FindChildren(transform, *regex);
}

std::vector<engine::Transform*> TransformExtension::FindChildren(const engine::Transform& transform,
                                                                 const engine::Regex& name) {
  std::vector<engine::Transform*> out;
  // Unlike Search, this loop goes on after a match, so matching siblings are all returned.
  for (engine::Transform* child : transform.children())
    if (name.IsMatch(child->gameObject().name())) out.push_back(child);
  return out;
}

std::vector<engine::Transform*> TransformExtension::FindChildrenRecursive(const engine::Transform& transform,
                                                                          std::string_view name) {
  auto regex = CompileName(name);
  if (!regex) return {};
  return FindChildrenRecursive(transform, *regex);
}

std::vector<engine::Transform*> TransformExtension::FindChildrenRecursive(const engine::Transform& transform,
                                                                          const engine::Regex& name) {
  std::vector<engine::Transform*> out;
  // With firstOnly false Search never returns true, so its result can be dropped.
  Search(transform, name, false, out);
  return out;
}

engine::Transform* TransformExtension::FindChildRecursive(const engine::Transform& transform,
                                                          std::string_view name) {
  auto regex = CompileName(name);
  if (!regex) return nullptr;
  return FindChildRecursive(transform, *regex);
}

engine::Transform* TransformExtension::FindChildRecursive(const engine::Transform& transform,
                                                          const engine::Regex& name) {
  std::vector<engine::Transform*> out;
  Search(transform, name, true, out);
  return out.empty() ? nullptr : out.front();
}

}  // namespace Assets::Scripts::Utils
