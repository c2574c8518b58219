/*
 * Serves the game clock from the TimeState held by the Runtime singleton, swapping in the
 * fixed-step values for time and delta while a physics step runs. Apart from the scale setter, it
 * only reads.
 */
#include "engine/core/time.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"

namespace engine::Time {

namespace {
TimeState& T() { return Runtime::Instance().time(); }
}  // namespace

double time() { return T().inFixedStep ? T().fixedTime : T().time; }
double deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
double unscaledTime() { return T().unscaledTime; }
double unscaledDeltaTime() { return T().unscaledDeltaTime; }
double realtimeSinceStartup() { return T().realtimeSinceStartup; }
double timeScale() { return T().timeScale; }
void SetTimeScale(double scale) { T().timeScale = std::max(0.0, scale); }
double timeSinceLevelLoad() { return T().time - T().sceneLoadTime; }
std::int64_t frameCount() { return T().frameCount; }
double fixedDeltaTime() { return T().fixedDeltaTime; }

// Uses the raw frame delta even inside a physics step. A scaled delta of 0.01 at scale 0.5 gives
// 0.02.
double uiDeltaTime() {
  const TimeState& t = T();
  if (t.timeScale < 0.001) return std::min(t.unscaledDeltaTime, 1.0 / 15.0);
  return t.deltaTime / t.timeScale;
}

}  // namespace engine::Time
