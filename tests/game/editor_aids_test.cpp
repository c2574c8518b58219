// The editor aid and the leftover behaviours: level data naming them loads,
// and each does its small thing.

#include <gtest/gtest.h>

#include "../support/frame_clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_builder.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_animator.hpp"
#include "game/editor/box_caster.hpp"
#include "game/editor/draw_colliders.hpp"
#include "game/editor/editor_types.hpp"
#include "game/editor/quillet_resources.hpp"
#include "game/editor/sonic_qub.hpp"
#include "game/editor/status_fase.hpp"
#include "game/editor/teste.hpp"

namespace {

using engine::Vector3;

// Runs the aid behaviours inside a real engine runtime, either from saved level data or on objects
// built in an empty scene, and checks their visible effect after a known number of frames. SetUp
// resets the runtime before it registers the core, physics, render and editor types, and TearDown
// resets it again so that no scene passes to the next test. The tests then build or load a scene,
// step it with Frames and read the components back through Find or a kept reference.
class EditorAidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    auto& types = engine::TypeRegistry::Instance();
    engine::RegisterCoreTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    RegisterEditorTypes(types);
  }
  void TearDown() override { engine::Runtime::Reset(); }
  // Both arguments are the same sixtieth of a second, so n frames stand for n/60 seconds:
  // Frames(6) is 0.1 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Frame(1.0 / 60, 1.0 / 60);
  }
  // The path must name an object in the active scene, because the pointer found is dereferenced
  // without a check.
  static engine::GameObject& Find(const std::string& path) {
    return *engine::Runtime::Instance().activeScene().Find(path);
  }
};

TEST_F(EditorAidsTest, LevelDataCarryingTheAidsAndLeftoversLoadsAndPlays) {
  // The capture starts before the load, so errors logged while the level data is read count as
  // well as those of the first frame.
  engine::log::Capture log;
  ASSERT_TRUE(test_support::LoadFixture("editor_leftovers"));
  Frames(1);
  EXPECT_TRUE(log.Texts(engine::log::Level::Error).empty());

  // The outlines: each box at its object plus its centre, 10 units nearer.
  auto boxes = Find("Nivel").GetComponent<DrawColliders>()->WireBoxes();
  // An ASSERT, because the lines below index both boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].center, Vector3(11, 22, -10));
  EXPECT_EQ(boxes[0].size, Vector3(4, 2, 1));
  EXPECT_EQ(boxes[1].center, Vector3(100, 50, -5)) << "a child's box, unturned and unscaled";
  EXPECT_EQ(boxes[1].size, Vector3(1, 8, 1));

  EXPECT_FALSE(Find("Status").GetComponent<StatusFase>()->faseLiberada) << "cleared at start";
  // Instance() has to give the very component the scene holds, not a separate object.
  EXPECT_EQ(QuilletResources::Instance(), Find("Modulos").GetComponent<QuilletResources>());
  EXPECT_EQ(QuilletResources::Instance()->modulePrefabs.size(), 2u);
}

TEST_F(EditorAidsTest, SonicQubSpinsWhenOnAndReturnsToItsRestPoseWhenOff) {
  engine::Runtime::Instance().NewEmptyScene();
  auto& g = engine::Runtime::Instance().activeScene().CreateObject("SonicQub");
  auto& crate = engine::Runtime::Instance().activeScene().CreateObject("Caixa");
  auto& sonic = g.AddComponent<Sonic_Qub>();
  // This is the pose taken up when the spin stops, not the angle it starts from: the object itself
  // still stands at 0.
  sonic.rotacao = {0, 0, 30};
  EXPECT_EQ(sonic.gira("on"), "on");
  Frames(6);  // 0.1 s at -1500 degrees a second
  // 0.1 s at -1500 degrees a second turns the object by -150 degrees, which reads back as 360 -
  // 150 = 210.
  EXPECT_NEAR(g.transform().localEulerAngles().z, 210, 1e-2f);
  // The return value is the resulting state rather than an echo of the argument: "stop" gives
  // "off".
  EXPECT_EQ(sonic.gira("stop"), "off");
  EXPECT_NEAR(g.transform().localEulerAngles().z, 30, 1e-4f);
  // Further frames while off must leave the pose alone; the check above alone would not show that
  // the turning has ended.
  Frames(3);
  EXPECT_NEAR(g.transform().localEulerAngles().z, 30, 1e-4f);
  // The operation is called by its name, with the crate wrapped as a plain Object reference inside
  // a Value. The ASSERT tells an operation that was not found or refused from one that ran without
  // effect.
  ASSERT_TRUE(sonic.CallOperation("quebraCaixa", engine::Value(engine::Ref<engine::Object>(engine::RefTo(crate)))));
  EXPECT_FALSE(crate.activeSelf());
}

TEST_F(EditorAidsTest, TesteWalksSevenHundredUnitsAtTwoAndAHalfAFrameThenIdles) {
  engine::Runtime::Instance().NewEmptyScene();
  auto& g = engine::Runtime::Instance().activeScene().CreateObject("Teste");
  g.transform().SetPosition({100, 0, 0});
  auto& animator = g.AddComponent<engine::SpriteAnimator>();
  // The clip names are the ones the behaviour's animation is checked by below. Each gets a single
  // blank frame, so there is something to play without any sprite.
  for (const char* name : {"AndaTeste", "IdleTeste"}) {
    engine::SpriteAnimationClip clip;
    clip.name = name;
    clip.frames.push_back({});
    animator.clips.push_back(clip);
  }
  auto& t = g.AddComponent<Teste>();
  t.Druv = engine::RefTo(animator);
  // 100 frames at 2.5 units make 250, so x goes from 100 to 350 and the walk is still under way.
  Frames(100);
  EXPECT_FLOAT_EQ(g.transform().position().x, 350);
  EXPECT_TRUE(animator.IsPlaying("AndaTeste"));
  // The walk needs 700 / 2.5 = 280 frames. This makes 290 in all, so the last ten show that x
  // stays at 100 + 700 = 800.
  Frames(190);
  EXPECT_FLOAT_EQ(g.transform().position().x, 800);
  EXPECT_TRUE(t.parou);
  EXPECT_TRUE(animator.IsPlaying("IdleTeste"));
}

TEST_F(EditorAidsTest, TheBoxCastersCountIsAlwaysZeroThereAndThen) {
  engine::Runtime::Instance().NewEmptyScene();
  auto& scene = engine::Runtime::Instance().activeScene();
  auto& g = scene.CreateObject("Caster");
  auto& caster = g.AddComponent<BoxCaster>();
  auto& subjectObject = scene.CreateObject("Subject");
  auto& subject = subjectObject.AddComponent<engine::BoxCollider>();
  subject.SetSize({10, 20, 1});
  // One frame lets the caster start; the collider checked next was not set up by this test.
  Frames(1);
  // Guards the dereferences that follow.
  ASSERT_TRUE(caster.boxCollider);
  EXPECT_TRUE(caster.boxCollider->isTrigger());
  EXPECT_FALSE(caster.boxCollider->enabled());
  engine::log::Capture log;
  // The count is read in the same call that switches the collider on, with no frame in between,
  // and it is zero.
  EXPECT_EQ(caster.CheckCollisions(subject, {5, 5, 0}), 0);
  // The logged area runs from the given point to that point plus the subject's size: (5 + 10, 5 +
  // 20, 0 + 1).
  EXPECT_TRUE(log.Contains("from (5, 5, 0) to (15, 25, 1)"));
  // The collider stays enabled after the call and has taken over the subject's size, while the
  // checking flag is already down again.
  EXPECT_TRUE(caster.boxCollider->enabled());
  EXPECT_EQ(caster.boxCollider->size(), Vector3(10, 20, 1));
  EXPECT_FALSE(caster.checking);
}

}  // namespace
