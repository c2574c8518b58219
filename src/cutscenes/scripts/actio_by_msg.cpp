/*
 * Both calls act on the script's own object through SceneScriptParts, which copes with a missing
 * animator or renderer.
 */
#include "cutscenes/scripts/actio_by_msg.hpp"

#include "cutscenes/scripts/scene_script_parts.hpp"

void actioByMsg::action(const std::string& text) { SceneScriptParts::PlayClip(&gameObject(), text); }

void actioByMsg::alterna() { SceneScriptParts::ToggleRenderer(gameObject()); }
