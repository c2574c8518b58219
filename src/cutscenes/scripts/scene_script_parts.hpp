#pragma once
// What the small scene scripts do to their objects: play a clip on an
// object's sprite animator, switch an object's picture.

#include <string>

namespace engine {
class GameObject;
}

namespace SceneScriptParts {

// Plays `clip` on the object's sprite animator; a warning naming the object
// when it has none.
void PlayClip(const engine::GameObject* object, const std::string& clip);
// Switches whether the object's first renderer draws.
void ToggleRenderer(engine::GameObject& object);

}  // namespace SceneScriptParts
