#pragma once
// Finding the menus' parts in a scene by their fixed names, active or not
// (a window or a strip may start hidden).

#include <string_view>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace menus {

// The first object of that name in the scene, depth first from the roots;
// the active ones are preferred.
engine::GameObject* FindObject(const engine::Scene& scene, std::string_view name);
// The object at `path` below `parent`, or null (a null parent too).
engine::GameObject* FindChild(const engine::Transform* parent, std::string_view path);

}  // namespace menus
