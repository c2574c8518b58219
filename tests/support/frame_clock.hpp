#pragma once
// A clock for timeline tests: frames of exact binary fractions of a second
// (1/64 s by default, every multiple exact in a float), game and real time
// advancing together, and the fixture scenes of tests/fixtures/scenes.

#include <filesystem>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/io/scene_loader.hpp"

namespace test_support {

inline constexpr double kStep = 1.0 / 64.0;

// One frame of `dt` seconds of game and real time.
inline void Step(double dt = kStep) { engine::Runtime::Instance().Frame(dt, dt); }
inline void Frames(int n, double dt = kStep) {
  for (int i = 0; i < n; ++i) Step(dt);
}
// Frames of kStep until the game time reaches `t`.
inline void RunTo(double t) {
  while (engine::Time::time() < t - 1e-9) Step();
}
inline double Now() { return engine::Time::time(); }

// Loads tests/fixtures/scenes/<name>.json as the active scene.
inline bool LoadFixture(const std::string& name) {
  engine::Runtime::Instance().SetSceneFactory([](const std::string& scene, int index) {
    return engine::io::SceneLoader(std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures").Load(scene, index).scene;
  });
  return engine::Runtime::Instance().LoadSceneNow(name);
}

}  // namespace test_support
