// The decorative scripts on a clock of exact frames: position locks, the
// fake conveyor, the rotators, the shrinker, the blinker and the zoomer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/scenery/fake_carousel_animator.hpp"
#include "effects/scenery/global_position_locker.hpp"
#include "effects/scenery/position_locker.hpp"
#include "effects/scenery/rotation_once.hpp"
#include "effects/scenery/rotation_once2.hpp"
#include "effects/scenery/scale_alteration.hpp"
#include "effects/scenery/show_hide_time.hpp"
#include "effects/scenery/track_scroll.hpp"
#include "effects/scenery/transform_rotation.hpp"
#include "effects/scenery/zoom_cam.hpp"
#include "effects_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_assets.hpp"

namespace effects_test {
namespace {

using SceneryTest = EffectsSceneTest;

// Runs the decorative scripts frame by frame and compares positions, angles, scales and sizes with
// results worked out by hand. Tests set a script's fields before its first frame, since that frame
// takes the anchors and starts the countdowns. Loops over several settings open a new scene for
// each, so no angle or timer carries over. Some scripts move by a fixed amount per frame and
// others by elapsed time, and the expected numbers rely on which it is. This helper maps angles
// above 180 to negative ones, so 350 reads as -10 and turns either way compare directly.
float SignedZ(const engine::Transform& t) {
  const float z = t.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

// --- position locks -----------------------------------------------------------

TEST_F(SceneryTest, ALockedYKeepsItsHeightOnAMovingPlatformAndReparentingReanchors) {
  auto& platform = Create("Platform");
  auto& rider = Create("Rider", &platform.transform());
  rider.transform().SetLocalPosition({10, 5, 0});
  auto& lock = rider.AddComponent<PositionLocker>();
  lock.LockX = false;
  lock.LockZ = false;
  // The first frame anchors the rider at its local height of 5.
  Step();
  platform.transform().SetPosition({100, 0, 0});
  rider.transform().SetLocalPosition({12, 40, 3});  // pushed within the platform
  Step();
  EXPECT_EQ(rider.transform().localPosition(), Vector3(12, 5, 3));
  EXPECT_EQ(rider.transform().position(), Vector3(112, 5, 3)) << "it slides with the platform";

  auto& other = Create("Other");
  other.transform().SetPosition({0, 200, 0});
  rider.transform().SetParent(&other.transform(), false);
  // The height 7 differs from the old anchor of 5, so a lock that kept its anchor across the
  // change of parent would pull the rider back and fail.
  rider.transform().SetLocalPosition({0, 7, 0});
  Step();
  EXPECT_EQ(rider.transform().localPosition(), Vector3(0, 7, 0)) << "a new parent: anchored where it is";
  // Moves it off again to show that 7 has become the new anchor and that the lock still works.
  rider.transform().SetLocalPosition({0, 9, 0});
  Step();
  EXPECT_FLOAT_EQ(rider.transform().localPosition().y, 7);
}

TEST_F(SceneryTest, AGlobalLockHoldsTheWorldPositionOfTheLockedAxes) {
  auto& carrier = Create("Carrier");
  auto& sign = Create("Sign", &carrier.transform());
  sign.transform().SetPosition({50, 60, 2});
  auto& lock = sign.AddComponent<GlobalPositionLocker>();
  lock.LockX = true;
  lock.LockY = true;
  Step();
  // The carrier starts at the origin, so without the lock the sign would go to (20, 85, 6). X and
  // Y must return to 50 and 60, while Z keeps 4 + 2.
  carrier.transform().SetPosition({-30, 25, 4});
  Step();
  const Vector3 p = sign.transform().position();
  EXPECT_FLOAT_EQ(p.x, 50);
  EXPECT_FLOAT_EQ(p.y, 60);
  EXPECT_FLOAT_EQ(p.z, 6) << "a free axis moves with its parent";
}

// --- the fake conveyor -----------------------------------------------------------

TEST(TrackScroll, WrapsIntoTheTileForBothDirections) {
  struct Row {
    float offset, width, expected;
  };
  // An offset is brought into 0 up to, but not including, the width: 70 - 64 = 6 and -70 + 128 =
  // 58. Widths of zero or less and an offset that isn't a number give 0. The last row guards
  // rounding: -1e-9 + 64 is exactly 64 in a float, which lies outside the tile and must become 0.
  const Row rows[] = {{10, 64, 10}, {70, 64, 6},  {-6, 64, 58}, {-70, 64, 58},  {-64, 64, 0},
                      {0, 64, 0},   {10, 0, 0},   {10, -5, 0},  {NAN, 64, 0},   {-1e-9f, 64, 0}};
  for (const Row& r : rows) EXPECT_FLOAT_EQ(scenery::WrapTrackOffset(r.offset, r.width), r.expected) << r.offset;
}

class FakeCarouselTest : public EffectsSceneTest {
 protected:
  // The sprite store is one shared instance that a test here adds a collection to; clearing it
  // keeps that collection out of later tests.
  void TearDown() override {
    engine::SpriteAssets::Instance().Clear();
    EffectsSceneTest::TearDown();
  }
  // Builds the parts as children of the carousel and links them before the first frame, when the
  // carousel measures the track. The game objects own the parts; the carousel only refers to them.
  FakeCarouselAnimator& MakeCarousel(float speed, const std::string& tile = {}) {
    auto& g = Create("Esteira");
    auto& base = Create("Base", &g.transform()).AddComponent<engine::Sprite>(engine::Sprite::Kind::Sliced);
    base.SetDimensions({300, 40});
    auto& track = Create("Track", &g.transform()).AddComponent<engine::Sprite>(engine::Sprite::Kind::Tiled);
    track.SetDimensions({300, 24});
    if (!tile.empty()) track.SetSprite("Belts", tile);
    auto& screw = Create("Screw", &g.transform());
    auto& c = g.AddComponent<FakeCarouselAnimator>();
    c.CurrentSpeed = speed;
    c.screw = engine::RefTo(screw.transform());
    c.trackSprite = engine::RefTo(track);
    c.trackBaseSprite = engine::RefTo(base);
    return c;
  }
};

TEST_F(FakeCarouselTest, TheTrackSlidesAndWrapsAtItsTileAndTheScrewTurns) {
  // A flat tile is 64 units wide.
  for (float speed : {50.0f, -50.0f}) {
    SCOPED_TRACE(speed);
    engine::Runtime::Instance().NewEmptyScene("Carousel");
    auto& c = MakeCarousel(speed);
    Step();
    EXPECT_FLOAT_EQ(c.trackWidth, 300);
    EXPECT_FLOAT_EQ(c.trackHeight, 24);
    EXPECT_FLOAT_EQ(c.trackSpriteWidth, 64);
    // With the step above this makes 128 frames, exactly 2 s.
    Frames(127);  // 2 s: 100 units run
    const float expected = speed > 0 ? 36 : 28;  // 100 mod 64, -100 mod 64
    EXPECT_NEAR(c.trackOffset, expected, 1e-3f);
    // The track is drawn one tile short plus the offset: 300 - 64 + 36 = 272 forwards, 264
    // backwards. The width thus stays below the full 300 while the offset wraps.
    EXPECT_NEAR(c.trackSprite->dimensions().x, 300 + expected - 64, 1e-3f);
    EXPECT_FLOAT_EQ(c.trackSprite->dimensions().y, 24);
    // 128 frames of 50 * -0.15 = -7.5 degrees make -960, which std::remainder brings to 120,
    // within the range SignedZ returns.
    EXPECT_NEAR(SignedZ(*c.screw), std::remainder(128 * speed * -0.15f, 360.0f), 1e-2f) << "per frame, not per second";
  }
}

TEST_F(FakeCarouselTest, ATileWithNoWidthIsReportedAndTheTrackStandsStill) {
  engine::SpriteCollection belts("Belts");
  engine::SpriteFrame frame;
  frame.name = "Esteira_Flat";
  frame.size = {0, 24};
  belts.Add(frame);
  // The collection has to be in the store before MakeCarousel sets the track's sprite from it.
  engine::SpriteAssets::Instance().Add(std::move(belts));
  // Starts capturing before the carousel exists, so an error from its first frame is caught as
  // well.
  engine::log::Capture log;
  auto& c = MakeCarousel(50, "Esteira_Flat");
  Frames(30);
  EXPECT_TRUE(log.Contains("Esteira")) << "the error names the object";
  // Thirty frames ran with the bad tile, so a report per frame would give far more than one.
  EXPECT_EQ(log.Texts(engine::log::Level::Error).size(), 1u) << "reported once";
  EXPECT_FLOAT_EQ(c.trackOffset, 0);
  EXPECT_EQ(c.trackSprite->dimensions(), engine::Vector2(300, 24));
  // 30 frames of -7.5 degrees are -225, which reads as 135 and can't be mistaken for standing
  // still.
  EXPECT_NE(SignedZ(*c.screw), 0) << "the screw still turns";
}

// --- rotators -----------------------------------------------------------------------

TEST_F(SceneryTest, transformRotationStartsTurningAfterItsWholeSecondsOfWaiting) {
  auto& g = Create("Wheel");
  auto& r = g.AddComponent<transformRotation>();
  r.velocidade = 90;
  r.TempoDeEspera = 2;
  // The countdown runs at 1/64, 1 + 1/64 and 2 + 1/64 s; turning starts the
  // frame after the third.
  struct Row {
    double t;
    float z;
  };
  // A positive speed turns the angle downwards. From 2 + 1/64 s on it loses 90 degrees a second,
  // so half a second later it's at -45 and after two seconds at -180.
  const Row rows[] = {{1.5, 0}, {2 + kStep, 0}, {2.5 + kStep, -45}, {3 + kStep, -90}, {4 + kStep, -180}};
  for (const Row& row : rows) {
    RunTo(row.t);
    // The remainder of the difference makes angles a full turn apart equal, so 315 matches -45 and
    // 180 matches -180.
    EXPECT_NEAR(std::remainder(g.transform().localEulerAngles().z - row.z, 360.0f), 0, 1e-3f) << row.t;
  }
}

TEST_F(SceneryTest, transformRotationTurnsAboutTheAxisItNames) {
  struct Row {
    const char* axis;
    Vector3 expected;
  };
  // One frame of -45 degrees reads back as 315 on the named axis. A name that is no axis turns
  // nothing.
  const Row rows[] = {{"x", {315, 0, 0}}, {"y", {0, 315, 0}}, {"z", {0, 0, 315}}, {"w", {0, 0, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.axis);
    engine::Runtime::Instance().NewEmptyScene("Axes");
    auto& g = Create("Wheel");
    auto& r = g.AddComponent<transformRotation>();
    r.eixo = row.axis;
    // A wait already below zero counts as over, so the first frame turns.
    r.TempoDeEspera = -1;
    r.velocidade = 45 * 64;  // 45 degrees a frame
    Step();
    const Vector3 e = g.transform().localEulerAngles();
    EXPECT_NEAR(e.x, row.expected.x, 1e-3f);
    EXPECT_NEAR(e.y, row.expected.y, 1e-3f);
    EXPECT_NEAR(e.z, row.expected.z, 1e-3f);
  }
}

TEST_F(SceneryTest, RotationOnceStepsTowardsItsLimitAndEndsForAnySpeed) {
  struct Row {
    float speed, limit, stopsAt;
    int frames;  // frames of turning
  };
  // The speed is in degrees per frame and its sign is ignored; the limit gives the direction. The
  // last step isn't cut to fit: 22 steps of 4 make 88, still short of 90, so a 23rd ends at 92. A
  // speed or a limit of 0 means no turning at all.
  const Row rows[] = {
      {2, 90, 90, 45},    {4, 90, 92, 23},   {-2, 90, 90, 45}, {3, -30, -30, 10},
      {-4, -30, -32, 8},  {0, 90, 0, 0},     {5, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.speed << " to " << row.limit);
    engine::Runtime::Instance().NewEmptyScene("Once");
    auto& g = Create("Lid");
    auto& r = g.AddComponent<RotationOnce>();
    r.Velocidade = row.speed;
    r.RotacaoMax = row.limit;
    int turned = 0;
    float last = 0;
    // The longest row turns for 45 frames, so 200 leave plenty in which an overrun would show.
    for (int i = 0; i < 200; ++i) {
      Step();
      if (r.rotacao != last) ++turned;
      last = r.rotacao;
    }
    EXPECT_FLOAT_EQ(r.rotacao, row.stopsAt);
    EXPECT_EQ(turned, row.frames);
    EXPECT_NEAR(SignedZ(g.transform()), row.stopsAt, 1e-3f);
  }
}

TEST_F(SceneryTest, RotationOnceWaitsForItsMomentOfRealTime) {
  auto& g = Create("Lid");
  auto& r = g.AddComponent<RotationOnce>();
  r.Velocidade = 1;
  // Far beyond the ten degrees turned below, so the limit plays no part.
  r.RotacaoMax = 1000;
  r.TempoAtivacao = 1;
  engine::Time::SetTimeScale(0);  // real time runs on while the game stands still
  while (engine::Time::realtimeSinceStartup() < 1 - 1e-9) engine::Runtime::Instance().Frame(kStep);
  // The frame that brings real time to 1 s still leaves the lid at rest; the ten frames after it
  // turn one degree each.
  EXPECT_FLOAT_EQ(r.rotacao, 0);
  for (int i = 0; i < 10; ++i) engine::Runtime::Instance().Frame(kStep);
  EXPECT_FLOAT_EQ(r.rotacao, 10);
  engine::Time::SetTimeScale(1);
}

TEST_F(SceneryTest, RotationOnce2TurnsThePositiveWayOnceCalledByName) {
  for (float speed : {3.0f, -3.0f}) {
    SCOPED_TRACE(speed);
    engine::Runtime::Instance().NewEmptyScene("Once2");
    auto& g = Create("Hatch");
    auto& r = g.AddComponent<RotationOnce2>();
    r.Velocidade = speed;
    r.RotacaoMax = 30;
    Frames(5);
    EXPECT_FLOAT_EQ(r.rotacao, 0) << "waits for Roda";
    ASSERT_TRUE(r.CallOperation("Roda"));
    // 30 degrees at 3 a frame take ten frames; the other ten show that it stays there, whichever
    // sign the speed had.
    Frames(20);
    EXPECT_FLOAT_EQ(r.rotacao, 30);
    EXPECT_NEAR(SignedZ(g.transform()), 30, 1e-3f);
  }
}

// --- shrinker, blinker, zoomer -------------------------------------------------------

TEST_F(SceneryTest, ScaleAlterationShrinksAfterItsWaitUntilItsXScalePassesMinusAHundredth) {
  auto& g = Create("Puff");
  g.transform().SetLocalScale({1, 2, 1});
  auto& s = g.AddComponent<ScaleAlteration>();
  s.fator = 0.5f;
  s.time = 1;
  RunTo(1 + kStep);  // countdown at 1/64 and 1 + 1/64: -1 after this frame
  EXPECT_EQ(g.transform().localScale(), Vector3(1, 2, 1));
  // One second of shrinking takes 0.5 off x and y alike. It is a subtraction and not a factor, so
  // 2 becomes 1.5 and not 1.
  RunTo(2 + kStep);
  EXPECT_NEAR(g.transform().localScale().x, 0.5f, 1e-5f);
  EXPECT_NEAR(g.transform().localScale().y, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(g.transform().localScale().z, 1);
  // At 0.5 a second x passes -0.01 a little after 3 s, so by now the shrinking has long ended.
  RunTo(6);
  const float x = g.transform().localScale().x;
  EXPECT_LE(x, -0.01f);
  // One frame takes 0.5 / 64 off, which is the furthest the last step can carry x past the limit.
  EXPECT_GT(x, -0.01f - 0.5f / 64 - 1e-5f) << "stops on the first frame past the limit";
  // The call takes 64 times the frame's 1/64 s off the scale, a whole 1, even though the script
  // has stopped by itself.
  ASSERT_TRUE(s.CallOperation("alteraEscala", engine::Value(64.0f)));
  EXPECT_NEAR(g.transform().localScale().x, x - 1, 1e-4f) << "one step called by name";
}

TEST_F(SceneryTest, ShowHideTimeBlinksThreeSecondsEachWay) {
  // Each phase ends on the first frame past its 3 s; the renderer follows
  // on the next.
  for (bool startHidden : {false, true}) {
    SCOPED_TRACE(startHidden);
    engine::Runtime::Instance().NewEmptyScene("Blink");
    auto& g = Create("Arrow");
    auto& sprite = g.AddComponent<engine::Sprite>();
    g.AddComponent<ShowHideTime>().StartHided = startHidden;
    // Times below count from the start of this pass, so the clock may have run on from the pass
    // before.
    const double base = Now();
    struct Row {
      double t;
      bool shown;
    };
    // The exact frame of a change is left open, and since each phase starts late by what the last
    // one overran, the second change gets five frames of room where the first gets three.
    const Row rows[] = {{kStep, true},        {3.0, true},  {3.0 + 3 * kStep, false},
                        {6.0, false},          {6.0 + 5 * kStep, true}, {9.0, true}};
    for (const Row& row : rows) {
      RunTo(base + row.t);
      // Starting hidden turns the whole pattern round, which the comparison with startHidden does
      // for both passes.
      EXPECT_EQ(sprite.enabled(), row.shown != startHidden) << row.t;
    }
  }
}

TEST_F(SceneryTest, ZoomCamStepsTheZoomFactorAndNeverReachesZero) {
  auto& g = Create("Camera");
  auto& camera = g.AddComponent<engine::Camera>();
  auto& z = g.AddComponent<ZoomCam>();
  z.zoom = 1;
  Frames(60, 1.0 / 60);
  // Zoom 1 lowers the factor, here by 0.06 over 60 frames or 0.001 a frame. Zoom 2 raises it again
  // at the same rate, from 0.94 to 0.97 in 30 frames.
  EXPECT_NEAR(camera.ZoomFactor(), 1 - 0.06f, 1e-5f);
  ASSERT_TRUE(z.CallOperation("setZoom", engine::Value(2)));
  Frames(30, 1.0 / 60);
  EXPECT_NEAR(camera.ZoomFactor(), 1 - 0.03f, 1e-5f);
  ASSERT_TRUE(z.CallOperation("setZoom", engine::Value(7)));
  Frames(10);
  EXPECT_NEAR(camera.ZoomFactor(), 1 - 0.03f, 1e-5f) << "other values hold";
  z.zoom = 1;
  // Large enough for twenty frames to use up the 0.97 that is left many times over, so the factor
  // must end on the lower bound.
  z.VelocidadeZoom = 0.25f;
  Frames(20);
  EXPECT_GT(camera.ZoomFactor(), 0);
  EXPECT_FLOAT_EQ(camera.ZoomFactor(), engine::Camera::kMinZoom);
  // The bound is above zero so that the resolution scaled by the factor stays finite.
  EXPECT_TRUE(std::isfinite(camera.ScaledResolution().x));
}

}  // namespace
}  // namespace effects_test
