#pragma once
// A bare scene for the effect and scenery tests: the engine's and the
// effects' types, an empty live scene, a fixed random seed, and a clock that
// advances by exact binary fractions of a second so that the effects'
// values at given times can be stated exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "effects/effect_types.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/render_types.hpp"

namespace effects_test {

using engine::Color;
using engine::Vector3;

inline constexpr std::uint64_t kSeed = 1234;

class EffectsSceneTest : public ::testing::Test {
 protected:
  // 1/64 s: every multiple is exact in a float.
  static constexpr double kStep = 1.0 / 64.0;

  void SetUp() override {
    engine::Runtime::Reset();
    auto& types = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(types);
    engine::RegisterRenderTypes(types);
    RegisterEffectTypes(types);
    engine::Random::Seed(kSeed);
    engine::Runtime::Instance().NewEmptyScene("EffectsTest");
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Random::Seed(kSeed);
  }

  static engine::GameObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::Runtime::Instance().activeScene().CreateObject(name, parent);
  }
  // One frame of `dt` seconds of game and real time.
  static void Step(double dt = kStep) { engine::Runtime::Instance().Frame(dt, dt); }
  static void Frames(int n, double dt = kStep) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  // Frames of kStep until the game time reaches `t`.
  static void RunTo(double t) {
    while (engine::Time::time() < t - 1e-9) Step();
  }
  static double Now() { return engine::Time::time(); }

  // Loads tests/fixtures/scenes/<name>.json as the active scene.
  static bool LoadFixture(const std::string& name) {
    engine::Runtime::Instance().SetSceneFactory([](const std::string& scene, int index) {
      return engine::io::SceneLoader(std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures")
          .Load(scene, index)
          .scene;
    });
    return engine::Runtime::Instance().LoadSceneNow(name);
  }
  // The first T on the object at `path` of the active scene.
  template <class T>
  static T& Component(const std::string& path) {
    engine::GameObject* g = engine::Runtime::Instance().activeScene().Find(path);
    EXPECT_NE(g, nullptr) << path;
    return *g->GetComponent<T>();
  }
};

inline void ExpectColor(Color actual, Color expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace effects_test
