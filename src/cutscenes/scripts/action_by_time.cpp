/*
 * Queues its one action by method name, so the string must match.
 */
#include "cutscenes/scripts/action_by_time.hpp"

#include "cutscenes/scripts/scene_script_parts.hpp"

void actionByTime::OnStarted() { Invoke("actionTime", Tempo); }

void actionByTime::actionTime() { SceneScriptParts::PlayClip(&gameObject(), text); }
