#pragma once
// Helpers of the cut-scene effects: finding their parts by name and moving
// them in their parents' space.

#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace CutsceneParts {

// The object named `name` below the object named `group`, both looked for
// anywhere below `owner`'s object (inactive ones included); an empty group
// looks below the owner itself. Null, with an error naming what is
// missing, when either is not there.
engine::Ref<engine::Transform> Find(const engine::Component& owner, std::string_view group, std::string_view name);

void MoveLocal(engine::Transform& t, engine::Vector3 delta);
void SetLocalY(engine::Transform& t, float y);

}  // namespace CutsceneParts
