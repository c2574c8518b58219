#pragma once
// A bare scene for the effect and scenery tests: the engine's and the
// effects' types, an empty live scene, a fixed random seed, and a clock that
// advances by exact binary fractions of a second so that the effects'
// values at given times can be stated exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/frame_clock.hpp"
#include "effects/effect_types.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/render/render_types.hpp"

namespace effects_test {

using test_support::Frames;
using test_support::kStep;
using test_support::LoadFixture;
using test_support::Now;
using test_support::RunTo;
using test_support::Step;
using engine::Color;
using engine::Vector3;

inline constexpr std::uint64_t kSeed = 1234;

class EffectsSceneTest : public ::testing::Test {
 protected:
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
