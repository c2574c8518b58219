#pragma once
// A bare scene for the cut-scene tests: the engine's, the game core's and
// the cut-scenes' types, an empty live scene, and a clock of exact 1/64 s
// frames so that timelines can be stated exactly.

#include <gtest/gtest.h>

#include <string>

#include "../support/frame_clock.hpp"
#include "../support/services_state.hpp"
#include "cutscenes/cutscene_types.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/game_types.hpp"
#include "game/model/model_types.hpp"
#include "tween/tween.hpp"

namespace cutscenes_test {

using test_support::Frames;
using test_support::kStep;
using test_support::LoadFixture;
using test_support::Now;
using test_support::RunTo;
using test_support::Step;
using engine::Vector3;

class CutsceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetServicesState();
    auto& types = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    RegisterModelTypes(types);
    RegisterGameTypes(types);
    RegisterCutsceneTypes(types);
    engine::Runtime::Instance().NewEmptyScene("CutsceneTest");
  }
  void TearDown() override { test_support::ResetServicesState(); }

  static engine::GameObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::Runtime::Instance().activeScene().CreateObject(name, parent);
  }

  // An animator with one-frame clips of these names.
  static engine::SpriteAnimator& Animator(engine::GameObject& g, std::initializer_list<const char*> clips) {
    auto& animator = g.AddComponent<engine::SpriteAnimator>();
    for (const char* name : clips) {
      engine::SpriteAnimationClip clip;
      clip.name = name;
      clip.wrapMode = engine::SpriteWrapMode::Once;
      clip.frames.push_back({});
      animator.clips.push_back(clip);
    }
    return animator;
  }
  static std::string ClipOf(const engine::GameObject& g) {
    auto* a = g.GetComponent<engine::SpriteAnimator>();
    return a && a->CurrentClip() ? a->CurrentClip()->name : std::string();
  }

};

}  // namespace cutscenes_test
