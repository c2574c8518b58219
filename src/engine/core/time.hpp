#pragma once
// Game time. Scaled time stands still at time scale 0; unscaled and real
// time do not. Headless runs advance a fixed 1/60 s per frame.

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;            // scaled, since start
  double deltaTime = 0;       // scaled, this frame
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double realtimeSinceStartup = 0;
  double timeScale = 1;
  double sceneLoadTime = 0;   // `time` when the current scene loaded
  double fixedDeltaTime = 1.0 / 50.0;
  double fixedTime = 0;       // scaled time of the last physics step
  double maximumDeltaTime = 1.0 / 3.0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace Time {
double time();
// The scaled frame delta; the fixed delta inside a physics step.
double deltaTime();
double unscaledTime();
double unscaledDeltaTime();
double realtimeSinceStartup();
double timeScale();
void SetTimeScale(double scale);
double timeSinceLevelLoad();
std::int64_t frameCount();
double fixedDeltaTime();
// The sprite and UI toolkit's clock: real frame time capped at 1/15 s while
// the time scale is below 0.001, else the frame time over the time scale.
double uiDeltaTime();
}  // namespace Time

}  // namespace engine
