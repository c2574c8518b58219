#pragma once
// Applies a loaded scene's settings (gravity, which layers collide) and the
// layer names of the build to the physics world. The loader only reads the
// settings; this is where the two layers meet.

namespace app {

// Hooks into the runtime's scene loads (call once at start-up, after the
// scene loader is installed).
void ApplySceneSettingsOnLoad();

}  // namespace app
