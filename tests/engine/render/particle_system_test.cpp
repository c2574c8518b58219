/*
 * Checks how a particle system emits, moves, draws and ends its particles. Most tests set the
 * public fields, call Play and then advance time, either with Simulate on the one system or with
 * whole runtime frames where object destruction matters. Play releases the burst at once, and
 * steady emission follows as time passes.
 */
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/render/particle_system.hpp"
#include "render_test_support.hpp"

using namespace engine;

namespace {

class ParticleSystemTest : public engine::testing::RenderTest {
 protected:
  // With playOnAwake off, nothing is emitted until the test has set its fields and calls Play
  // itself.
  ParticleSystem& MakeSystem(const std::string& name) {
    ParticleSystem& p = Make(name).AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    return p;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Instance().Frame(1.0 / 60);
  }
};

// The burst gives 5 and half a second at 30 a second adds 15, hence 20. A lifetime of 10 seconds
// keeps them all alive through the first checks, so the count changes only by emission.
TEST_F(ParticleSystemTest, BurstThenSteadyEmissionUntilStopped) {
  ParticleSystem& p = MakeSystem("Dust");
  p.burstCount = 5;
  p.emissionRate = 30;
  p.startLifetime = 10;
  p.Play();
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 5);
  p.Simulate(0.5);
  EXPECT_EQ(p.particleCount(), 20);
  p.Play();  // already playing: nothing new
  EXPECT_EQ(p.particleCount(), 20);
  p.SetEmissionEnabled(false);
  p.Simulate(0.5);
  EXPECT_EQ(p.particleCount(), 20);
  // Switching emission off is not stopping: the system keeps playing and merely adds nothing.
  EXPECT_TRUE(p.isPlaying());
  p.SetEmissionEnabled(true);
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  p.Simulate(0.5);
  EXPECT_EQ(p.particleCount(), 20);  // the live ones run out their lives
  p.Simulate(10);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.IsAlive());
}

// The burst of 500 is cut to the cap of 50. At speed 100 for half a second, with no spread, each
// particle is 50 to the right.
TEST_F(ParticleSystemTest, ParticlesMoveAndAreCappedAndReproducible) {
  auto run = [&](std::uint64_t seed) {
    Random::Seed(seed);
    ParticleSystem& p = MakeSystem("Spark");
    p.burstCount = 500;
    p.maxParticles = 50;
    p.startSpeed = 100;
    p.direction = 0;
    p.spread = 0;  // straight right
    p.Play();
    EXPECT_EQ(p.particleCount(), 50);
    p.Simulate(0.5);
    for (const auto& q : p.particles()) EXPECT_NEAR(q.position.x, 50, 1e-3);
    // An area to start from brings chance into the positions; from a single point, every seed
    // would give the same ones right after Play.
    p.shapeSize = {10, 10};
    p.spread = 90;
    // Ends the first run so that Play starts a new burst; calling Play on a playing system does
    // nothing.
    p.Stop(true);
    p.Play();
    std::vector<Vector2> at;
    for (const auto& q : p.particles()) at.push_back(q.position);
    return at;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// A stretched particle is size times length scale long and size wide: 4 * 10 = 40 by 4. Corners 0
// and 1 span the length, 0 and 3 the width.
TEST_F(ParticleSystemTest, StretchedParticlesFollowTheLengthScale) {
  ParticleSystem& p = MakeSystem("Gush");
  p.burstCount = 1;
  p.spread = 0;
  p.direction = -90;  // falling
  p.startSize = 4;
  p.stretched = true;
  p.SetLengthScale(0);
  p.Play();
  render::DrawList list;
  p.Emit(list);
  EXPECT_TRUE(list.quads.empty());  // length 0: not drawn
  p.SetLengthScale(10);
  p.Emit(list);
  ASSERT_EQ(list.quads.size(), 1u);
  float length = (list.quads[0].corners[1] - list.quads[0].corners[0]).Magnitude();
  float width = (list.quads[0].corners[3] - list.quads[0].corners[0]).Magnitude();
  EXPECT_NEAR(length, 40, 1e-3);
  EXPECT_NEAR(width, 4, 1e-3);
  p.SetLengthScale(-1);
  // A negative scale is held at 0, which draws nothing, instead of turning the quad around.
  EXPECT_EQ(p.lengthScale(), 0);
}

// Emission ends at 0.2 s and the last particle lives 0.3 s more, so all are gone by about 0.5 s.
// The 12 + 30 frames make 0.7 s.
TEST_F(ParticleSystemTest, AnInstanceFromATemplateDestroysItselfWhenFinished) {
  // The template lives in the template scene, where nothing runs.
  Scene& templates = Runtime::Instance().templateScene();
  GameObject& effect = templates.CreateObject("Splash");
  ParticleSystem& t = effect.AddComponent<ParticleSystem>();
  t.playOnAwake = false;
  t.loop = false;
  t.duration = 0.2f;
  t.burstCount = 8;
  t.emissionRate = 20;
  t.startLifetime = 0.3f;
  t.stopAction = ParticleSystem::StopAction::Destroy;

  Ref<GameObject> copy = Instantiate(effect, Vector3(10, 20, -10));
  ASSERT_TRUE(copy);
  auto* p = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->stopAction, ParticleSystem::StopAction::Destroy);
  EXPECT_EQ(p->duration, 0.2f);
  p->Play();
  Frames(12);  // 0.2 s: still alive, emission just over
  ASSERT_TRUE(copy);
  EXPECT_GT(p->particleCount(), 0);
  Frames(30);  // every particle has lived its 0.3 s
  // The reference turns false once the object is destroyed; the plain pointer p must not be used
  // from here on.
  EXPECT_FALSE(copy);
  // The template is untouched.
  EXPECT_FALSE(effect.IsDestroying());
  EXPECT_EQ(t.particleCount(), 0);
}

// Thirty frames are 0.5 s, well past the 0.1 s of emission and 0.1 s of life, so the system has
// finished and its object stays.
TEST_F(ParticleSystemTest, WithoutTheStopActionAFinishedSystemStays) {
  ParticleSystem& p = MakeSystem("Dust");
  p.loop = false;
  p.duration = 0.1f;
  p.burstCount = 3;
  p.startLifetime = 0.1f;
  Ref<GameObject> self = RefTo(p.gameObject());
  p.Play();
  Frames(30);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(self);
  // And one that never played does not vanish either.
  ParticleSystem& idle = MakeSystem("Idle");
  // Destroy is set here, so only the fact that it never played keeps this object alive.
  idle.stopAction = ParticleSystem::StopAction::Destroy;
  Ref<GameObject> idleObject = RefTo(idle.gameObject());
  Frames(5);
  EXPECT_TRUE(idleObject);
}

}  // namespace
