/*
 * Shared helpers that look the component up on each call, so they hold no state between calls.
 */
#include "cutscenes/scripts/scene_script_parts.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_animator.hpp"

namespace SceneScriptParts {

// Takes a pointer because some callers pass optional references; null is logged and ignored.
void PlayClip(const engine::GameObject* object, const std::string& clip) {
  if (!object) {
    engine::log::Warning("A scene script was asked to play \"{}\" on an object that is not set", clip);
    return;
  }
  auto* animator = object->GetComponent<engine::SpriteAnimator>();
  if (!animator) {
    engine::log::Warning("{}: no sprite animator to play \"{}\"", object->Path(), clip);
    return;
  }
  animator->Play(clip);
}

// Relative, not absolute: two calls cancel out. Without a renderer it does nothing.
void ToggleRenderer(engine::GameObject& object) {
  if (auto* renderer = object.GetComponent<engine::Renderer>()) renderer->SetEnabled(!renderer->enabled());
}

}  // namespace SceneScriptParts
