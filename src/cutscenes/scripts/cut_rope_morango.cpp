/*
 * Clip requests for the three objects share PlayClip, which warns when callQub or callTuxa is not
 * set.
 */
#include "cutscenes/scripts/cut_rope_morango.hpp"

#include "cutscenes/scripts/scene_script_parts.hpp"
#include "engine/core/game_object.hpp"

void cutRopeMorango::OnStarted() { Invoke("activoDesativo", Tempo); }

void cutRopeMorango::action(const std::string& text) { SceneScriptParts::PlayClip(&gameObject(), text); }

void cutRopeMorango::actQub(const std::string& text) { SceneScriptParts::PlayClip(callQub.get(), text); }

void cutRopeMorango::actTuxa(const std::string& text) { SceneScriptParts::PlayClip(callTuxa.get(), text); }

// Flips the object's own active flag, not just its renderer as the rope does.
void cutRopeMorango::activoDesativo() { gameObject().SetActive(!gameObject().activeSelf()); }
