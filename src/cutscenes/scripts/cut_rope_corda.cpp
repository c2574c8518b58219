/*
 * The timer and the events flip the same renderer switch, so an event that comes before the timer
 * is undone by it.
 */
#include "cutscenes/scripts/cut_rope_corda.hpp"

#include "cutscenes/scripts/scene_script_parts.hpp"

void cutRopeCorda::OnStarted() { Invoke("activoDesativo", Tempo); }

void cutRopeCorda::action(const std::string& text) { SceneScriptParts::PlayClip(&gameObject(), text); }

void cutRopeCorda::activoDesativo() { SceneScriptParts::ToggleRenderer(gameObject()); }
