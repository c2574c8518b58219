// The strip's scene effects: the apple drop, and the capture chain with its
// reset to the places recorded when it was created.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cutscene_scene.hpp"
#include "cutscenes/apple_drop_effect.hpp"
#include "cutscenes/capture_tuxa_druv_qub_effect.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"

namespace cutscenes_test {
namespace {

using EffectTest = CutsceneTest;

TEST_F(EffectTest, TheAppleFallsTheSquareOfElapsedTimeTimesSpeedAndResetPutsItBack) {
  auto& g = Create("Cena1");
  auto& group = Create("ObjetosMexem", &g.transform());
  auto& apple = Create("Maca", &group.transform());
  apple.transform().SetLocalPosition({7, 1000, 2});
  auto& drop = g.AddComponent<AppleDropEffect>();
  Step();
  drop.Play();  // the first step comes with this frame's time
  struct Row {
    int frames;  // after Play
    float y;
  };
  // t grows by 100/64 a frame: after k steps the apple has fallen (k x 100/64)^2.
  const Row rows[] = {{0, 1000 - 2.44140625f}, {7, 1000 - 156.25f}, {15, 1000 - 625}, {40, 1000 - 625}};
  int done = 0;
  for (const Row& r : rows) {
    Frames(r.frames - done);
    done = r.frames;
    EXPECT_NEAR(apple.transform().localPosition().y, r.y, 1e-3f) << r.frames;
  }
  EXPECT_FLOAT_EQ(apple.transform().localPosition().x, 7);
  drop.Reset();
  EXPECT_EQ(apple.transform().localPosition(), Vector3(7, 1000, 2));
  drop.Play();
  drop.Reset();  // in the middle of a drop: the drop ends there
  Frames(10);
  EXPECT_EQ(apple.transform().localPosition(), Vector3(7, 1000, 2));
}

class CaptureTest : public CutsceneTest {
 protected:
  void Build(bool withTrap = true) {
    auto& g = Create("Captura");
    auto& moving = Create("ObjetosMexem", &g.transform());
    apple = &Create("Maca", &moving.transform()).transform();
    apple->SetLocalPosition({0, 1000, 5});
    mark = &Create("PosicaoMaca", &moving.transform()).transform();
    mark->SetLocalPosition({500, 0, 0});
    auto& leavesObject = Create("ExplodeFolhas", &moving.transform());
    leaves = &leavesObject.AddComponent<engine::ParticleSystem>();
    leaves->playOnAwake = false;
    leaves->loop = false;
    auto& drop = Create("MoveBaixo", &g.transform());
    drop.transform().SetLocalPosition({0, 300, 0});
    group = &drop.transform();
    auto& held = Create("PersonagensPresos", &drop.transform());
    if (withTrap) {
      trap = &Create("Armadilha", &held.transform()).transform();
      trap->SetLocalPosition({3, 400, 0});
    }
    poof = &Create("ObjetosSomem", &g.transform()).transform();
    pile = &Create("PilhaComida", poof).transform();
    pile->SetLocalScale({2, 2, 1});
    effect = &g.AddComponent<CaptureTuxaDruvQubEffect>();
  }
  engine::Transform *apple = nullptr, *mark = nullptr, *group = nullptr, *trap = nullptr, *poof = nullptr,
                    *pile = nullptr;
  engine::ParticleSystem* leaves = nullptr;
  CaptureTuxaDruvQubEffect* effect = nullptr;
};

TEST_F(CaptureTest, TheChainDropsKicksShrinksPoofsAndDropsTheTrapThenResetsToItsStart) {
  Build();
  engine::log::Capture log;
  Step();
  const double t0 = Now();
  effect->Play();
  EXPECT_TRUE(log.Contains("Dropping apple"));
  RunTo(t0 + 2 - kStep);
  EXPECT_EQ(apple->localPosition(), Vector3(0, 1000, 5)) << "waits 2 s";
  // The drop: 800 units, ending a little below.
  while (apple->localPosition().x == 0 && Now() < t0 + 10) Step();
  const float landed = apple->localPosition().y;
  EXPECT_LE(landed, 200.0f + 1e-3f);
  EXPECT_GT(landed, 100.0f);
  // The kick: rolls right to the mark, its bounces lower and lower.
  float highest = 0, lastHighest = 1e9f;
  float previousY = apple->localPosition().y;
  int bounces = 0;
  while (apple->localPosition().x < 500 && Now() < t0 + 30) {
    Step();
    const float y = apple->localPosition().y;
    highest = std::max(highest, y - landed);
    if (y <= landed + 1 && previousY > landed + 1) {
      EXPECT_LE(highest, lastHighest + 1e-3f) << "bounce " << bounces;
      lastHighest = highest;
      highest = 0;
      ++bounces;
    }
    previousY = y;
  }
  EXPECT_GE(apple->localPosition().x, 500);
  EXPECT_GE(bounces, 2);
  EXPECT_LE(lastHighest, 200 + 1e-3f);
  // The food shrinks away, leaves burst, food and apple vanish.
  while (!log.Contains("End drop") && Now() < t0 + 60) Step();
  EXPECT_LE(pile->localScale().x, 1);
  EXPECT_FLOAT_EQ(pile->localScale().x, pile->localScale().y);
  RunTo(Now() + 1.1);
  EXPECT_TRUE(leaves->isPlaying());
  RunTo(Now() + 0.2);
  EXPECT_FALSE(poof->gameObject().activeSelf());
  EXPECT_FALSE(apple->gameObject().activeSelf());
  // The trap and the scenery above come down together, for as many frames.
  RunTo(Now() + 2);
  int groupFrames = 0, trapFrames = 0;
  for (int i = 0; i < 3000; ++i) {
    const float gy = group->localPosition().y, ty = trap->localPosition().y;
    Step();
    groupFrames += group->localPosition().y != gy;
    trapFrames += trap->localPosition().y != ty;
  }
  EXPECT_LE(group->localPosition().y, 0.0f);
  EXPECT_GT(group->localPosition().y, -7.0f) << "stops on the first frame past its 300";
  EXPECT_GT(groupFrames, 0);
  EXPECT_EQ(trapFrames, groupFrames);
  EXPECT_LT(trap->localPosition().y, 400);

  effect->Reset();
  EXPECT_EQ(apple->localPosition(), Vector3(0, 1000, 5));
  EXPECT_EQ(trap->localPosition(), Vector3(3, 400, 0)) << "the trap's own start, not the group's";
  EXPECT_EQ(group->localPosition(), Vector3(0, 300, 0));
  EXPECT_EQ(pile->localScale(), Vector3(2, 2, 1));
  EXPECT_TRUE(poof->gameObject().activeSelf());
  EXPECT_TRUE(apple->gameObject().activeSelf());
}

TEST_F(CaptureTest, AResetAtAnyMomentRestoresWhatWasRecordedAtCreation) {
  // Stopped before the apple's drop began, in the drop, in the kick and in
  // the trap's fall: every time the same start.
  Build();
  Step();
  for (double after : {1.0, 2.1, 4.0, 22.0}) {
    SCOPED_TRACE(after);
    effect->Play();
    RunTo(Now() + after);
    effect->Reset();
    Frames(120);  // nothing of the stopped chain goes on
    EXPECT_EQ(apple->localPosition(), Vector3(0, 1000, 5));
    EXPECT_EQ(trap->localPosition(), Vector3(3, 400, 0));
    EXPECT_EQ(group->localPosition(), Vector3(0, 300, 0));
    EXPECT_EQ(pile->localScale(), Vector3(2, 2, 1));
    EXPECT_TRUE(apple->gameObject().activeSelf());
  }
}

TEST_F(CaptureTest, AMissingPartIsReportedAndTheRestStillPlaysAndResets) {
  engine::log::Capture log;
  Build(false);
  EXPECT_TRUE(log.Contains("Armadilha"));
  Step();
  effect->Play();
  RunTo(Now() + 25);
  EXPECT_LT(group->localPosition().y, 300);
  effect->Reset();
  EXPECT_EQ(group->localPosition(), Vector3(0, 300, 0));
  EXPECT_EQ(apple->localPosition(), Vector3(0, 1000, 5));
}

}  // namespace
}  // namespace cutscenes_test
