/*
 * Checks who is told about a contact between solid boxes, what the call says about the other side,
 * and which changes to a collider begin or end it. A PhysicsRecorder on an object keeps the calls
 * it gets in order, so the tests let a box land first, confirm a single enter, and then change the
 * scene and count again. Without that first check, a later count of zero exits would prove
 * nothing.
 */
#include <gtest/gtest.h>

#include "physics_scene.hpp"

namespace engine::testing {
namespace {

using ContactsTest = PhysicsTest;

TEST_F(ContactsTest, BothSidesHearTheContactWithNormalsTowardsThemselves) {
  GameObject& platform = Box("Platform", {0, 0, 0}, {400, 20, 1});
  platform.SetTag("MovingPlatform");
  Body(platform, true);
  PhysicsRecorder& platformRec = Recorder(platform);
  // The character's box sits on a child: its calls reach both objects.
  GameObject& character = Runtime::Instance().activeScene().CreateObject("Character");
  character.transform().SetPosition({0, 60, 0});
  Body(character).SetFreezeRotation(true);
  PhysicsRecorder& characterRec = Recorder(character);
  GameObject& shape = Box("Shape", {0, 0, 0}, {20, 50, 1}, false, &character.transform());
  PhysicsRecorder& shapeRec = Recorder(shape);

  Frames(40);
  // The contact is between the platform's box and the box on Shape, yet three objects hear it: the
  // one carrying the collider, the one carrying its body, and the platform.
  ASSERT_EQ(characterRec.Count("ContactEnter"), 1);
  ASSERT_EQ(shapeRec.Count("ContactEnter"), 1);
  ASSERT_EQ(platformRec.Count("ContactEnter"), 1);
  const Collision& seenByCharacter = characterRec.calls.front().collision;
  EXPECT_TRUE(seenByCharacter.CompareTag("MovingPlatform"));
  EXPECT_EQ(seenByCharacter.transform(), &platform.transform());
  EXPECT_EQ(seenByCharacter.rigidbody.get(), platform.GetComponent<Rigidbody>());
  ASSERT_FALSE(seenByCharacter.contacts.empty());
  EXPECT_NEAR(seenByCharacter.contacts[0].normal.y, 1.0f, 1e-4f);

  const Collision& seenByPlatform = platformRec.calls.front().collision;
  // The other body's object, not the child that carries the box.
  EXPECT_EQ(seenByPlatform.gameObject.get(), &character);
  EXPECT_EQ(seenByPlatform.collider.get(), shape.GetComponent<Collider>());
  // The same contact seen from below: each side gets the normal pointing at itself, so the
  // character reads +1 and the platform -1.
  EXPECT_NEAR(seenByPlatform.contacts[0].normal.y, -1.0f, 1e-4f);

  // Walking off the edge ends the contact.
  character.transform().SetPosition({1000, 60, 0});
  Frames(5);
  EXPECT_EQ(characterRec.Count("ContactExit"), 1);
  EXPECT_EQ(platformRec.Count("ContactExit"), 1);
  // The last call recorded is the exit, and it still names the object that was left behind.
  EXPECT_TRUE(characterRec.calls.back().collision.CompareTag("MovingPlatform"));
}

TEST_F(ContactsTest, AGroundResizedEveryFrameKeepsItsContact) {
  GameObject& ground = Box("Ground", {0, 0, 0}, {200, 20, 1});
  auto* box = ground.GetComponent<BoxCollider>();
  GameObject& crate = Box("Crate", {0, 60, 0}, {20, 20, 1});
  Body(crate).SetFreezeRotation(true);
  PhysicsRecorder& rec = Recorder(crate);
  Frames(40);
  ASSERT_EQ(rec.Count("ContactEnter"), 1);
  // The width goes from 200 to 259 in steps of 1. A resize that dropped the contact and made it
  // anew would show up as extra enters and exits.
  for (int i = 0; i < 60; ++i) {
    box->SetSize({200.0f + i, 20, 1});
    Frames(1);
  }
  EXPECT_EQ(rec.Count("ContactEnter"), 1);
  EXPECT_EQ(rec.Count("ContactExit"), 0);
  // A thicker ground pushes the crate up instead.
  box->SetSize({260, 60, 1});
  Frames(30);
  // The ground's top rises from 10 to 30, so the crate, 10 from centre to face, moves from about
  // 20 to 40 without losing contact.
  EXPECT_NEAR(crate.transform().position().y, 30.0f + 10.0f, 2.0f);
  EXPECT_EQ(rec.Count("ContactExit"), 0);
}

// Unlike moving away, which sends an exit to both sides, switching a solid collider off ends the
// contact without a call. Code that counts enters against exits has to allow for this.
TEST_F(ContactsTest, DisablingASolidColliderSendsNoExit) {
  GameObject& ground = Box("Ground", {0, 0, 0}, {200, 20, 1});
  GameObject& crate = Box("Crate", {0, 60, 0}, {20, 20, 1});
  Body(crate);
  PhysicsRecorder& rec = Recorder(crate);
  Frames(40);
  ASSERT_EQ(rec.Count("ContactEnter"), 1);
  ground.GetComponent<Collider>()->SetEnabled(false);
  Frames(10);
  EXPECT_EQ(rec.Count("ContactExit"), 0);
  EXPECT_LT(crate.transform().position().y, 30.0f) << "and nothing holds the crate up any more";
}

TEST_F(ContactsTest, LayersIgnoredByTheMatrixPassThrough) {
  Box("Ground", {0, 0, 0}, {200, 20, 1}).SetLayer(8);
  GameObject& crate = Box("Crate", {0, 60, 0}, {20, 20, 1});
  crate.SetLayer(9);
  Body(crate);
  World().IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter.
  EXPECT_TRUE(World().GetIgnoreLayerCollision(9, 8));
  Frames(40);
  // The ground's top is at 10, so a crate held by it would stop at about 20. A centre below 0
  // means that it fell through.
  EXPECT_LT(crate.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing
