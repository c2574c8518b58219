/*
 * A single delayed call, queued by method name at start, plays the clip.
 */
#include "cutscenes/scripts/metal_gear_qub.hpp"

#include "cutscenes/scripts/scene_script_parts.hpp"

void MetalGearQub::OnStarted() { Invoke("qubGira", kDelay); }

void MetalGearQub::qubGira() { SceneScriptParts::PlayClip(&gameObject(), "MetalGearQub"); }
