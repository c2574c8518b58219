#pragma once
// tuxadruvqub --check-scene NAME: loads the scene as the game would (types,
// build list, prefabs), runs the scene check over it without starting it
// and prints one line per warning. Also the check the game runs on every
// scene it loads in a debug build.

#include <iosfwd>
#include <string>

#include "app/options.hpp"

namespace engine {
class Scene;
}

namespace app {

// 0 when the scene gives no warning, 1 when it gives some, 2 when it
// cannot be loaded (the error is printed to `err`).
int RunSceneCheck(const Options& options, std::ostream& out, std::ostream& err);

// Logs each warning of the scene check as "<display>: <warning>".
void LogSceneWarnings(const engine::Scene& scene, const std::string& display);

}  // namespace app
