/*
 * Builds small scenes of boxes, runs them for a counted number of frames and checks where the
 * simulation leaves them: falling, resting, on a moving platform, frozen on an axis, teleported or
 * switched off. Box makes an object with a collider, Body puts it under the simulation, and Frames
 * then advances the game before results are read from the transform or the Rigidbody. Sixty frames
 * make one second, so an expected distance is speed times frames / 60. Tolerances leave room for
 * the contact skin and for motion worked out in steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.hpp"

namespace engine::testing {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, BoxFallsOntoGroundAndRests) {
  GameObject& ground = Box("Ground", {0, 0, 0}, {1000, 20, 1});
  ground.SetTag("Ground");
  GameObject& crate = Box("Crate", {0, 200, 0}, {50, 50, 1});
  Rigidbody& body = Body(crate);
  PhysicsRecorder& rec = Recorder(crate);

  Frames(30);
  EXPECT_LT(crate.transform().position().y, 200.0f) << "gravity pulls it down";
  Frames(150);
  // Ground top at 10, half the crate 25; Box2D keeps a skin of about a unit.
  EXPECT_NEAR(crate.transform().position().y, 35.0f, 2.0f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 1.0f);
  float restY = crate.transform().position().y;
  Frames(60);
  EXPECT_NEAR(crate.transform().position().y, restY, 0.05f) << "it stays at rest";

  // One enter and no exit over the 240 frames run so far: a resting contact must stay a single
  // contact, with a stay call for each later step, and not flicker as the crate settles.
  ASSERT_EQ(rec.Count("ContactEnter"), 1);
  EXPECT_EQ(rec.Count("ContactExit"), 0);
  EXPECT_GT(rec.Count("ContactStay"), 100);
  const Collision& hit = rec.calls.front().collision;
  EXPECT_TRUE(hit.CompareTag("Ground"));
  EXPECT_EQ(hit.gameObject.get(), &ground);
  // The ground has a collider but no Rigidbody, so the collision names its object and leaves the
  // body reference empty.
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  // From the other body (the ground) towards this one.
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.contacts[0].point.y, 10.0f, 2.0f);
  // The velocity is the other side's minus this one's: a ground at 0 minus a crate falling at a
  // negative y gives a positive y. It has to be the speed from before the impact, since the crate
  // is stopped by it.
  EXPECT_GT(hit.relativeVelocity.y, 100.0f) << "the ground comes up at the falling crate";
}

TEST_F(BodiesTest, GravityIsAWorldSettingAndABodySwitch) {
  GameObject& a = Box("A", {0, 0, 0}, {10, 10, 1});
  GameObject& b = Box("B", {100, 0, 0}, {10, 10, 1});
  Body(a);
  // The first flag makes a body kinematic, the second is its gravity switch. This one is dynamic
  // but weightless, so the world's gravity must leave it at exactly 0.
  Rigidbody& floating = Body(b, false, false);
  World().SetGravity({0, -2000, 0});
  EXPECT_EQ(World().gravity(), Vector3(0, -2000, 0));
  Frames(30);  // half a second: y = -1/2 g t^2 = -250
  EXPECT_NEAR(a.transform().position().y, -250.0f, 15.0f);
  EXPECT_EQ(b.transform().position().y, 0.0f);
  floating.SetVelocity({30, 0, 0});
  Frames(60);
  // One second at 30 units a second from x = 100 gives 130.
  EXPECT_NEAR(b.transform().position().x, 130.0f, 1.5f);
  EXPECT_NEAR(floating.velocity().x, 30.0f, 1e-3f);
}

TEST_F(BodiesTest, KinematicPlatformMovedByItsTransformCarriesNothingByItself) {
  GameObject& platform = Box("Platform", {0, 0, 0}, {400, 20, 1});
  Body(platform, true);
  GameObject& loose = Box("Loose", {0, 36, 0}, {20, 50, 1});
  Body(loose);
  GameObject& rider = Box("Rider", {100, 36, 0}, {20, 50, 1});
  Body(rider).SetConstraints(RigidbodyConstraints::FreezeRotation);
  rider.transform().SetParent(&platform.transform());
  Frames(20);
  float looseY = loose.transform().position().y;
  EXPECT_NEAR(looseY, 35.0f, 2.0f);

  // After 30 moves of 2 units the platform spans x from -140 to 260, so the loose box at 0 still
  // stands on it. Its staying put is therefore a matter of not being carried, not of having fallen
  // off.
  for (int i = 0; i < 30; ++i) {
    Vector3 p = platform.transform().position();
    platform.transform().SetPosition({p.x + 2, p.y, p.z});
    Frames(1);
  }
  EXPECT_NEAR(platform.transform().position().x, 60.0f, 1e-4f);
  // The loose box is not dragged along; the one parented to the platform
  // follows it through its parent.
  EXPECT_NEAR(loose.transform().position().x, 0.0f, 0.5f);
  EXPECT_NEAR(loose.transform().position().y, looseY, 1.0f);
  // The rider started at 100 and its parent moved 60, so it is at 160 in the world while its local
  // x is still 100. Checking both shows that the simulation did not write the old world place back
  // over the parent's move.
  EXPECT_NEAR(rider.transform().position().x, 160.0f, 0.5f);
  EXPECT_NEAR(rider.transform().localPosition().x, 100.0f, 0.5f);

  // A platform going up lifts both.
  for (int i = 0; i < 30; ++i) {
    Vector3 p = platform.transform().position();
    platform.transform().SetPosition({p.x, p.y + 1, p.z});
    Frames(1);
  }
  // A box rests 35 above the platform's centre (10 for half the platform, 25 for half the box),
  // and 30 frames of 1 unit add 30. Only the rider has the platform as parent; the loose box gets
  // there by being pushed up from below.
  EXPECT_NEAR(rider.transform().position().y, 30.0f + 35.0f, 2.0f);
  EXPECT_NEAR(loose.transform().position().y, 30.0f + 35.0f, 2.5f);
}

TEST_F(BodiesTest, FrozenAxesStayPutAndTheMaskReadsBack) {
  GameObject& climber = Box("Climber", {0, 100, 0}, {20, 50, 1});
  Rigidbody& body = Body(climber);
  // Gravity is still on for this body, so the frozen y is all that holds it at 100 for the second
  // that follows. The x axis stays free and covers 50 units in that time.
  body.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  EXPECT_TRUE(HasAll(body.constraints(), RigidbodyConstraints::FreezePositionY));
  EXPECT_TRUE(body.freezeRotation());
  body.SetVelocity({50, 0, 0});
  Frames(60);
  EXPECT_FLOAT_EQ(climber.transform().position().y, 100.0f);
  EXPECT_EQ(body.velocity().y, 0.0f);
  EXPECT_NEAR(climber.transform().position().x, 50.0f, 1.5f);

  // Unlocking the axis lets gravity act again.
  body.SetConstraints(body.constraints() & ~RigidbodyConstraints::FreezePositionY);
  EXPECT_FALSE(HasAll(body.constraints(), RigidbodyConstraints::FreezePositionY));
  // Clearing one flag from the mask must leave the others: rotation is still frozen once y is
  // free.
  EXPECT_TRUE(body.freezeRotation());
  Frames(10);
  EXPECT_LT(climber.transform().position().y, 99.0f);
}

TEST_F(BodiesTest, FreeBodiesTurnAndFrozenOnesDoNot) {
  Box("Ground", {0, 0, 0}, {1000, 20, 1});
  // Dropped onto a corner, a free box tips over.
  GameObject& free = Box("Free", {0, 100, 0}, {40, 40, 1});
  free.transform().SetEulerAngles({0, 0, 30});
  Body(free);
  GameObject& locked = Box("Locked", {300, 100, 0}, {40, 40, 1});
  locked.transform().SetEulerAngles({0, 0, 30});
  Body(locked).SetFreezeRotation(true);
  Frames(120);
  // It settles on a face: a multiple of 90 degrees.
  float a = std::fmod(free.transform().eulerAngles().z, 90.0f);
  // Both ends of the range count, as a face may settle slightly to either side: an angle of 0.3
  // leaves 0.3, and 359.5 leaves 89.5.
  EXPECT_TRUE(a < 2.0f || a > 88.0f) << free.transform().eulerAngles().z;
  EXPECT_FLOAT_EQ(locked.transform().eulerAngles().z, 30.0f);
}

TEST_F(BodiesTest, TransformWritesTeleportDynamicBodiesAndKeepTheirVelocity) {
  GameObject& g = Box("Mover", {0, 0, 5}, {10, 10, 1});
  Rigidbody& body = Body(g, false, false);
  body.SetVelocity({100, 0, 0});
  // The body is already under way before the write, so the test covers a moving body and not one
  // that has yet to start.
  Frames(3);
  g.transform().SetPosition({500, 500, 5});
  EXPECT_EQ(body.position(), Vector3(500, 500, 5)) << "queries and reads see the write at once";
  Frames(30);
  // Half a second at 100 units a second from the new x of 500 gives 550. A velocity lost in the
  // teleport would leave it at 500.
  EXPECT_NEAR(g.transform().position().x, 550.0f, 2.0f);
  EXPECT_NEAR(g.transform().position().y, 500.0f, 1e-3f);
  EXPECT_EQ(g.transform().position().z, 5.0f) << "depth is the game's, never the simulation's";
}

TEST_F(BodiesTest, ABodyAddedLaterTakesOverItsObjectsColliders) {
  GameObject& crate = Box("Crate", {0, 100, 0}, {20, 20, 1});
  Box("Lid", {0, 15, 0}, {20, 10, 1}, false, &crate.transform());
  Frames(10);
  EXPECT_EQ(crate.transform().position().y, 100.0f) << "static without a body";
  Rigidbody& body = Body(crate);
  body.SetMass(4);
  Frames(10);
  EXPECT_LT(crate.transform().position().y, 95.0f);
  EXPECT_EQ(crate.GetComponentInChildren<BoxCollider>()->attachedRigidbody(), &body);
  // Removing the body makes the boxes static where they are.
  Destroy(crate.GetComponent<Rigidbody>());
  // A destroy takes effect at the end of the frame, so one frame has to pass before y is noted as
  // the place the crate must keep.
  Frames(1);
  float y = crate.transform().position().y;
  Frames(10);
  EXPECT_EQ(crate.transform().position().y, y);
  EXPECT_EQ(World().bodyCount(), 0u);
}

TEST_F(BodiesTest, DeactivatedBodiesStopAndComeBackAtRest) {
  GameObject& g = Box("Mover", {0, 0, 0}, {10, 10, 1});
  Rigidbody& body = Body(g, false, false);
  body.SetVelocity({100, 0, 0});
  Frames(30);
  float x = g.transform().position().x;
  g.SetActive(false);
  Frames(30);
  EXPECT_EQ(g.transform().position().x, x);
  g.SetActive(true);
  Frames(30);
  // Gravity is off, so only a velocity kept from before could move it now: 30 frames at 100 units
  // a second would add 50 units.
  EXPECT_EQ(g.transform().position().x, x);
  EXPECT_EQ(body.velocity(), Vector3());
}

}  // namespace
}  // namespace engine::testing
