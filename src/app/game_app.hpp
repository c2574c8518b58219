#pragma once
// Start-up, the run loop and shut-down of the game, shared by the
// executable and the end-to-end tests.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "engine/core/event.hpp"

namespace app {

class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Runs until the frame count, the end of the input script or a quit.
  // 0 on success; non-zero (with the error logged) when start-up fails.
  int Run();

  // Start-up alone (tests drive frames themselves). False on an error.
  bool Start();
  // One frame of the loop (fixed 1/60 s when headless).
  void Step();
  // The end of a run: screenshot, report, preferences.
  bool Finish();

 private:
  bool ShouldStop() const;

  Options options_;
  bool started_ = false;
  std::int64_t framesRun_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  engine::EventToken screenshotToken_;
  bool screenshotWritten_ = false;  // this run's screenshot is on disk
};

}  // namespace app
