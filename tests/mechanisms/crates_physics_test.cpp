// Crates in the yard: falling and resting, the shadow, riding belts and one
// another, breaking on a character.

#include <gtest/gtest.h>

#include <cmath>

#include "crates_scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/machines/doors/bridge_controler.hpp"
#include "mechanisms/machines/doors/gate_controller.hpp"

namespace mechanisms_test {
namespace {

// The tests place crates in the yard, run frames and read back position, parent, belt force and
// sounds. Set-up runs no settling time beyond the single frame of Load, because one test needs its
// crate still in the air; the others wait for themselves where they need a resting crate. Waits
// for an event go through FramesUntil, which returns one more than its limit when the event never
// comes, so comparing the result with the limit is what checks it. Speeds are per second at 60
// frames a second, which is how the expected distances are worked out.
class CratePhysicsTest : public CratesSceneTest {
 protected:
  void SetUp() override {
    CratesSceneTest::SetUp();
    Load();
  }
  // The reference is tested first, so a crate without a shadow counts as not showing one.
  static bool ShadowShown(CrateController& c) { return c.shadow && c.shadow->gameObject().activeSelf(); }
};

TEST_F(CratePhysicsTest, AFallingCrateLandsOnceAndRestsOnTheFloor) {
  CrateController& crate = Crate("CaixaAlta");
  Frames(FramesFor(0.1));
  // The sound record covers the whole scene since the start, and other crates may have landed near
  // x 600 during the first frames. Counting from here leaves just this crate's landing.
  const int landedBefore = SoundsNear("Batida", 600);
  ASSERT_GT(crate.transform().position().y, 300.0f) << "still falling";
  Frames(FramesFor(2.0));
  EXPECT_NEAR(crate.transform().position().y, 40.0f, 3.0f);
  EXPECT_NEAR(crate.GetComponent<engine::Rigidbody>()->velocity().y, 0.0f, 1.0f);
  EXPECT_EQ(SoundsNear("Batida", 600), landedBefore + 1) << "the landing sounds once";
  EXPECT_TRUE(ShadowShown(crate));
  EXPECT_EQ(crate.currentState, CrateState::Intact);
  EXPECT_EQ(crate.transform().parent(), nullptr);
}

TEST_F(CratePhysicsTest, TheShadowGoesOnlyAfterAFifthOfASecondOffTheGround) {
  CrateController& crate = Crate("CaixaBorda");
  Frames(FramesFor(0.5));
  ASSERT_TRUE(ShadowShown(crate));
  // Pushed off the ledge's end: it falls 200 units to the floor.
  Vector3 p = crate.transform().position();
  // Only x changes, so the crate starts its fall from the height at which it rested on the ledge.
  crate.transform().SetPosition({3850, p.y, p.z});
  // The air time is counted from the frame in which the crate notices that it has left the ground,
  // not from the move.
  const int off = FramesUntil([&] { return crate.leftGround; }, 30);
  ASSERT_LE(off, 30);
  // 9 frames are 0.15 s and the 6 below make 15, or 0.25 s; the fifth of a second, 12 frames, lies
  // between the two checks. A fall of 200 units takes about 0.64 s, so the crate is still in the
  // air at both.
  Frames(FramesFor(0.15));
  EXPECT_TRUE(ShadowShown(crate)) << "0.15 s in the air";
  Frames(FramesFor(0.1));
  EXPECT_FALSE(ShadowShown(crate)) << "0.25 s in the air";
  Frames(FramesFor(1.0));
  EXPECT_NEAR(crate.transform().position().y, 40.0f, 3.0f);
  EXPECT_TRUE(ShadowShown(crate)) << "back on the floor";
}

TEST_F(CratePhysicsTest, ACrateRidesTheBeltAtItsForceAndStopsWithIt) {
  CrateController& crate = Crate("CaixaEsteira");
  Frames(FramesFor(0.5));
  ASSERT_EQ(crate.transform().parent(), &Object("Level/Belt").transform()) << "it rides the belt";
  Belt().SetForce(120);
  EXPECT_FLOAT_EQ(crate.force, 120);
  EXPECT_EQ(crate.forceCount, 1);
  const float x0 = crate.transform().position().x;
  Frames(60);
  // 120 units a second for 60 frames is 120 units.
  EXPECT_NEAR(crate.transform().position().x - x0, 120.0f, 3.0f);
  Belt().SetForce(0);
  const float x1 = crate.transform().position().x;
  Frames(30);
  EXPECT_NEAR(crate.transform().position().x, x1, 0.5f);

  // Carried off the belt's end (at x 3200) it falls to the floor, free of the belt.
  Belt().SetForce(300);
  FramesUntil([&] { return crate.transform().position().x > 3260; }, 240);
  Frames(FramesFor(1.0));
  // Leaving the belt must clear the count, the force and the parent together; a leftover force
  // would keep the crate sliding on the floor, which the last check of the position rules out.
  EXPECT_EQ(crate.forceCount, 0);
  EXPECT_FLOAT_EQ(crate.force, 0);
  EXPECT_EQ(crate.transform().parent(), nullptr);
  const float x2 = crate.transform().position().x;
  Frames(30);
  EXPECT_NEAR(crate.transform().position().x, x2, 0.5f);
}

TEST_F(CratePhysicsTest, ACrateOnTwoBeltsKeepsMovingUntilItHasLeftBoth) {
  CrateController& crate = Crate("CaixaEsteira");
  // A second belt from the first one's end on, pushing slower.
  engine::GameObject& next = Create("Belt2");
  next.SetTag("MovingPlatform");
  next.SetLayer(11);
  // Centred at 3390 and 400 wide, this belt starts at x 3190. It overlaps the first one, which
  // ends at 3200, by 10 units, so the crate meets it before leaving the other.
  next.transform().SetPosition({3390, 10, 0});
  next.AddComponent<engine::BoxCollider>().SetSize({400, 20, 20});
  TestBelt& slow = next.AddComponent<TestBelt>();
  slow.SetForce(40);
  Frames(FramesFor(0.5));
  Belt().SetForce(90);
  // Across the joint it touches both: the one it touched last pushes.
  ASSERT_LE(FramesUntil([&] { return crate.forceCount == 2; }, 600), 600);
  // The force is that of the belt touched last and not a sum: 40, neither 90 nor 130.
  EXPECT_FLOAT_EQ(crate.force, 40);
  // Losing the first belt lowers the count from 2 to 1 and must not clear the force, which now
  // belongs to the second belt.
  ASSERT_LE(FramesUntil([&] { return crate.forceCount == 1; }, 600), 600);
  EXPECT_FLOAT_EQ(crate.force, 40) << "on the second belt alone";
  const float x = crate.transform().position().x;
  Frames(30);
  // 40 units a second for 30 frames is 20 units.
  EXPECT_NEAR(crate.transform().position().x - x, 20.0f, 2.0f);
}

TEST_F(CratePhysicsTest, ACrateOnACrateRidesItAndIsDrawnInFront) {
  Frames(FramesFor(0.5));
  CrateController& top = Crate("CaixaCima");
  CrateController& bottom = Crate("CaixaBaixo");
  EXPECT_EQ(top.transform().parent(), &bottom.transform());
  // One unit less in z puts the upper crate in front of the lower one.
  EXPECT_FLOAT_EQ(top.transform().position().z, bottom.transform().position().z - 1);
  EXPECT_EQ(bottom.transform().parent(), nullptr) << "the one below rides nothing";
}

TEST_F(CratePhysicsTest, ACrateOnADrawbridgeOrAGateIsNotMadeItsChild) {
  for (const bool bridge : {true, false}) {
    engine::GameObject& holder = Create(bridge ? "Ponte" : "Portao");
    if (bridge) holder.AddComponent<BridgeControler>();
    else holder.AddComponent<GateController>();
    engine::GameObject& deck = Create("Tabuleiro", &holder.transform());
    // Tag and layer are those of the second belt in the test above, so the deck differs from a
    // surface that is ridden by the bridge or gate component on its parent.
    deck.SetTag("MovingPlatform");
    deck.SetLayer(11);
    deck.transform().SetPosition({5000, 300, 0});
    deck.AddComponent<engine::BoxCollider>().SetSize({300, 20, 20});
    CrateController& crate = Crate("CaixaBaixo");
    // The deck's top is at y 310, so the crate starts just above it and has half a second to
    // settle.
    crate.transform().SetPosition({5000, 352, 65});
    Frames(FramesFor(0.5));
    EXPECT_EQ(crate.transform().parent(), nullptr) << (bridge ? "bridge" : "gate");
    EXPECT_NEAR(crate.transform().position().y, 352, 3.0f) << "it stands on it";
    // Both rounds build their deck at the same spot and use the same crate, so the first holder
    // has to be gone before the next one is made.
    engine::Destroy(&holder);
    Frames(1);
  }
}

TEST_F(CratePhysicsTest, ACrateComingDownOnACharacterBreaksOnceAndIsGone) {
  CrateController& crate = Crate("CaixaAlta");
  Character& tuxa = Hero("Tuxa");
  Frames(FramesFor(0.5));
  crate.transform().SetPosition({tuxa.X(), tuxa.Y() + 150, crate.transform().position().z});
  const int hit = FramesUntil([&] { return crate.breaking; }, 60);
  ASSERT_LE(hit, 60);
  // Fetched while the crate still exists. The pointer is read only during the fade and not after
  // the crate has gone.
  const engine::Sprite* picture = crate.crateSprite.get();
  ASSERT_NE(picture, nullptr);
  Frames(FramesFor(0.15));
  EXPECT_GT(picture->color().a, 0.0f) << "fading";
  EXPECT_LT(picture->color().a, 1.0f) << "fading";
  crate.DestroyCrate();  // a second break changes nothing
  // Together with the 9 frames above this makes 21 frames, 0.35 s from the start of the break. The
  // second call came in the middle and must not have put the end off.
  Frames(FramesFor(0.2));
  EXPECT_FALSE(Exists("CaixaAlta"));
  EXPECT_TRUE(Exists("Tuxa"));
}

TEST_F(CratePhysicsTest, ABrokenCrateLetsItsCandyOutAndItsRidersDown) {
  CrateController& crate = Crate("CaixaDoce");
  CandyController& candy = Candy("Doce");
  Character& druv = Hero("Druv");
  Frames(FramesFor(0.5));
  ASSERT_FALSE(candy.IsCollectable()) << "inside the crate";
  // Tuxa rides the crate as it comes down on Druv.
  Character& tuxa = Hero("Tuxa");
  // The crate starts 200 units above Druv and Tuxa 50 units above the crate, so Tuxa has time to
  // become its rider before the crate reaches Druv. The two waits below check that order.
  crate.transform().SetPosition({druv.X(), druv.Y() + 200, crate.transform().position().z});
  tuxa.SetPosition({druv.X(), druv.Y() + 250, tuxa.Z()});
  ASSERT_LE(FramesUntil([&] { return tuxa.Parent() == &crate.transform(); }, 60), 60);
  ASSERT_LE(FramesUntil([&] { return crate.breaking; }, 60), 60);
  Frames(FramesFor(0.35));
  EXPECT_FALSE(Exists("CaixaDoce"));
  ASSERT_TRUE(Exists("Doce"));
  // Looked up again by name, since the candy has to outlive the crate it was in.
  EXPECT_TRUE(Candy("Doce").IsCollectable());
  EXPECT_TRUE(Exists("Tuxa"));
  // The rider must be handed back to its own parent before the crate goes, not left without one.
  EXPECT_EQ(Hero("Tuxa").Parent(), Hero("Tuxa").OriginalParent());
}

}  // namespace
}  // namespace mechanisms_test
