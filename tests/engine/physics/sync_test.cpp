// Between structure changes the world looks again only at the colliders
// under objects that moved or changed layer, and at everything when the
// shape, the settings or a destroy say so. Each case changes one thing on
// one collider among many still ones and checks that the world saw it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

namespace engine::testing {
namespace {

class SyncTest : public PhysicsTest {
 protected:
  // Still static boxes around the one under test, so that a pass that
  // looked at every collider and one that looked at none would differ.
  void SetUp() override {
    PhysicsTest::SetUp();
    for (int i = 0; i < 20; ++i) Box("Still", {-2000.0f - 100.0f * static_cast<float>(i), 0, 0}, {50, 50, 1});
    clock_ = &Recorder(Runtime::Instance().activeScene().CreateObject("Clock"));
    Steps(*clock_, 2);
  }
  static std::vector<std::string> At(Vector2 point) {
    std::vector<std::string> names;
    for (const Ref<Collider>& c : World().OverlapPoint(point, Physics::AllLayers, QueryTriggerInteraction::Collide))
      names.push_back(c->gameObject().name());
    return names;
  }
  PhysicsRecorder* clock_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SyncTest, AStaticBoxFollowsEveryParentThatMovesIt) {
  GameObject& top = Runtime::Instance().activeScene().CreateObject("Top");
  GameObject& middle = Runtime::Instance().activeScene().CreateObject("Middle", &top.transform());
  Box("Leaf", {0, 0, 0}, {20, 20, 1}, false, &middle.transform());
  Steps(*clock_, 1);
  EXPECT_EQ(At({0, 0}), Names{"Leaf"});

  top.transform().SetPosition({300, 0, 0});
  Steps(*clock_, 1);
  EXPECT_EQ(At({300, 0}), Names{"Leaf"});
  EXPECT_TRUE(At({0, 0}).empty());

  middle.transform().SetLocalScale({4, 4, 1});  // 80 wide now
  Steps(*clock_, 1);
  EXPECT_EQ(At({335, 0}), Names{"Leaf"});

  middle.transform().SetLocalEulerAngles({0, 0, 45});
  top.transform().SetPosition({0, 500, 0});
  EXPECT_EQ(At({0, 550}), Names{"Leaf"}) << "a query between steps sees the move too (the box's corner)";
}

TEST_F(SyncTest, ARelayeredZoneMeetsWhatItsNewLayerMeets) {
  World().IgnoreLayerZones(3, 0);
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  zone.SetLayer(3);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true, false);
  Steps(*clock_, 3);
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 0) << "layers 3 and 0 have no zones together";

  zone.SetLayer(4);
  Steps(*clock_, 1);
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 1);
  zone.SetLayer(3);
  Steps(*clock_, 1);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 1);
}

TEST_F(SyncTest, AResizedOrSwitchedStaticBoxIsSeenAsItIsNow) {
  GameObject& box = Box("Box", {0, 0, 0}, {20, 20, 1});
  Steps(*clock_, 1);
  EXPECT_TRUE(At({40, 0}).empty());

  box.GetComponent<BoxCollider>()->SetSize({100, 20, 1});
  Steps(*clock_, 1);
  EXPECT_EQ(At({40, 0}), Names{"Box"});

  box.GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(*clock_, 1);
  EXPECT_TRUE(At({40, 0}).empty());
  box.transform().SetPosition({1000, 0, 0});  // moved while off
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(*clock_, 1);
  EXPECT_EQ(At({1040, 0}), Names{"Box"});
  EXPECT_TRUE(At({40, 0}).empty());
}

// A kinematic body moved by writing its transform keeps the box it was
// given while only its place changes; whatever changes the box after such
// moves (its size, centre or scale, a parent's scale, a turn, a new parent,
// a child box's own place) must still reach the world. Each case has a row
// of its own: a platform 40 by 20 under a holder, moved to x = 30.
TEST_F(SyncTest, AMovedBodysBoxTakesEveryChangeMadeAfterTheMoves) {
  struct Case {
    const char* what;
    bool childBox;  // the box on a child of the body's object
    void (*change)(GameObject& holder, GameObject& platform);
    Vector2 inside, outside;  // relative to the row's origin
  };
  const Case cases[] = {
      {"a new size", false, [](GameObject&, GameObject& p) { p.GetComponent<BoxCollider>()->SetSize({100, 20, 1}); },
       {75, 0}, {85, 0}},
      {"a new centre", false,
       [](GameObject&, GameObject& p) { p.GetComponent<BoxCollider>()->SetCenter({60, 0, 0}); }, {90, 0}, {30, 0}},
      {"its own scale", false, [](GameObject&, GameObject& p) { p.transform().SetLocalScale({3, 1, 1}); },
       {85, 0}, {95, 0}},
      {"its holder's scale", false, [](GameObject& h, GameObject&) { h.transform().SetLocalScale({1, 3, 1}); },
       {30, 25}, {30, 35}},
      {"a turn", false, [](GameObject&, GameObject& p) { p.transform().SetEulerAngles({0, 0, 90}); },
       {30, 15}, {45, 0}},
      {"a scaled new parent", false,
       [](GameObject& h, GameObject& p) {
         GameObject& wide = Runtime::Instance().activeScene().CreateObject("Wide");
         wide.transform().SetPosition(h.transform().position());
         wide.transform().SetLocalScale({2, 2, 1});
         p.transform().SetParent(&wide.transform(), false);  // now at x = 60, 80 by 40
       },
       {95, 0}, {105, 0}},
      {"a child box moved on its body", true,
       [](GameObject&, GameObject& p) { p.transform().GetChild(0)->SetLocalPosition({50, 0, 0}); }, {80, 0},
       {30, 0}},
  };
  float row = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row += 1000;
    GameObject& holder = Runtime::Instance().activeScene().CreateObject("Holder");
    holder.transform().SetPosition({0, row, 0});
    GameObject& platform = c.childBox ? Runtime::Instance().activeScene().CreateObject("Platform", &holder.transform())
                                      : Box("Platform", {0, 0, 0}, {40, 20, 1}, false, &holder.transform());
    if (c.childBox) Box("Platform", {0, 0, 0}, {40, 20, 1}, false, &platform.transform());
    Body(platform, true, false);
    for (float x : {10.0f, 20.0f, 30.0f}) {
      platform.transform().SetPosition({x, row, 0});
      Steps(*clock_, 1);
    }
    ASSERT_EQ(At({45, row}), Names{"Platform"});
    ASSERT_TRUE(At({55, row}).empty());

    c.change(holder, platform);
    Steps(*clock_, 1);
    EXPECT_EQ(At({c.inside.x, row + c.inside.y}), Names{"Platform"});
    EXPECT_TRUE(At({c.outside.x, row + c.outside.y}).empty());
  }
}

// The world keeps no hold on the objects it was told moved: one moved and
// then freed (destroyed at the frame's end, or with its scene) before the
// next step must never be looked at again.
TEST_F(SyncTest, AnObjectMovedAndThenFreedIsNotLookedAtAgain) {
  GameObject& doomed = Box("Doomed", {0, 0, 0}, {20, 20, 1});
  GameObject& parent = Runtime::Instance().activeScene().CreateObject("Parent");
  Box("Child", {0, 100, 0}, {20, 20, 1}, false, &parent.transform());
  Steps(*clock_, 1);
  doomed.transform().SetPosition({50, 0, 0});
  parent.transform().SetPosition({50, 0, 0});
  Destroy(&doomed);
  Destroy(&parent);
  Runtime::Instance().FlushDestroys();  // freed as at a frame's end, with no step between the moves and the free
  Steps(*clock_, 2);
  EXPECT_TRUE(At({50, 0}).empty());
  EXPECT_TRUE(At({50, 100}).empty());

  GameObject& left = Box("Left", {0, 0, 0}, {20, 20, 1});
  Steps(*clock_, 1);
  left.transform().SetPosition({70, 0, 0});
  Runtime::Instance().NewEmptyScene("Next");
  GameObject& next = Box("Next", {0, 0, 0}, {20, 20, 1});
  World().SyncTransforms();
  EXPECT_EQ(At({0, 0}), Names{"Next"});
  EXPECT_TRUE(At({70, 0}).empty());
  next.transform().SetPosition({30, 0, 0});
  World().SyncTransforms();
  EXPECT_EQ(At({30, 0}), Names{"Next"});
}

// Destroys its object in the physics step before the world's own.
class SelfDestroyer : public Behaviour {
 public:
  void OnPhysicsStep() override { Destroy(&gameObject()); }
};

TEST_F(SyncTest, AFloorAskedToGoBeforeTheStepHoldsNothingUpInIt) {
  GameObject& floor = Box("Floor", {0, 0, 0}, {400, 20, 1});
  GameObject& crate = Box("Crate", {0, 20, 0}, {20, 20, 1});
  Rigidbody& body = Body(crate);
  Steps(*clock_, 30);
  ASSERT_NEAR(crate.transform().position().y, 21.5f, 1.0f) << "the crate rests on the floor (and its skin)";

  floor.AddComponent<SelfDestroyer>();
  Steps(*clock_, 1);  // the floor's first physics step asks for it to go
  EXPECT_LT(body.velocity().y, -10.0f) << "the crate falls in that very step";
}

// A body that stands still keeps the static colliders it found near it;
// each change to a static zone must still reach it, step by step.
TEST_F(SyncTest, AStillBodySeesEveryChangeOfTheStaticZonesAroundIt) {
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true, false);
  PhysicsRecorder& rec = Recorder(mover);
  GameObject& zone = Box("Zone", {300, 0, 0}, {100, 100, 1}, true);
  World().IgnoreLayerZones(3, 0);
  auto step = [&](const char* expected) {
    rec.calls.clear();
    Steps(*clock_, 1);
    EXPECT_EQ(rec.Names(), expected[0] ? Names{expected} : Names{});
  };
  step("");
  zone.transform().SetPosition({100, 0, 0});  // its edge at 50: still away
  step("");
  zone.GetComponent<BoxCollider>()->SetSize({220, 100, 1});  // now from -10
  step("ZoneEnter");
  step("ZoneStay");
  zone.SetLayer(3);
  step("ZoneExit");
  zone.SetLayer(0);
  step("ZoneEnter");
  zone.transform().SetPosition({400, 0, 0});
  step("ZoneExit");
  GameObject& second = Box("Second", {0, 5, 0}, {50, 50, 1}, true);
  step("ZoneEnter");
  EXPECT_EQ(rec.calls.front().other, "Second");
  Destroy(&second);
  step("");
  zone.transform().SetPosition({0, 0, 0});
  step("ZoneEnter");
  zone.GetComponent<BoxCollider>()->SetIsTrigger(false);
  step("");
}

// Two colliders of rigid bodies: the pair is one pair whichever of them is
// the zone and whichever was made first.
TEST_F(SyncTest, TwoBodiesMeetOnceWhicheverIsTheZone) {
  for (bool zoneFirst : {true, false}) {
    SCOPED_TRACE(zoneFirst ? "zone made first" : "zone made second");
    GameObject* zone = nullptr;
    GameObject* solid = nullptr;
    for (int i = 0; i < 2; ++i) {
      if ((i == 0) == zoneFirst) {
        zone = &Box("BodyZone", {0, 1000, 0}, {100, 100, 1}, true);
        Body(*zone, true, false);
      } else {
        solid = &Box("Crate", {200, 1000, 0}, {20, 20, 1});
        Body(*solid, true, false);
      }
    }
    PhysicsRecorder& zoneRec = Recorder(*zone);
    PhysicsRecorder& solidRec = Recorder(*solid);
    for (int i = 0; i < 40; ++i) {
      Vector3 p = solid->transform().position();
      solid->transform().SetPosition({p.x - 10, p.y, p.z});
      Steps(*clock_, 1);
    }
    for (PhysicsRecorder* rec : {&zoneRec, &solidRec}) {
      EXPECT_EQ(rec->Count("ZoneEnter"), 1);
      EXPECT_EQ(rec->Count("ZoneExit"), 1);
      EXPECT_GT(rec->Count("ZoneStay"), 5);
    }
    Destroy(zone);
    Destroy(solid);
    Frames(1);
  }
}

// Zones share one Box2D body; what a ray meets on them must be what it met
// on a body of their own. A solid box still has one, so a zone and a solid
// box at the same odd pose (on layers of their own) give the very same hits,
// to the last bit.
TEST_F(SyncTest, ARayMeetsASharedZoneAsItMetABoxOfItsOwn) {
  const Vector3 at{123.37f, 45.61f, 0};
  for (float degrees : {0.0f, 30.0f, 137.5f}) {
    SCOPED_TRACE(degrees);
    GameObject& zone = Box("Zone", at, {71.3f, 33.9f, 1}, true);
    GameObject& solid = Box("Solid", at, {71.3f, 33.9f, 1});
    zone.SetLayer(6);
    solid.SetLayer(7);
    zone.transform().SetEulerAngles({0, 0, degrees});
    solid.transform().SetEulerAngles({0, 0, degrees});
    Steps(*clock_, 1);
    for (Vector3 dir : {Vector3{1, 0.13f, 0}, Vector3{0.31f, 1, 0}, Vector3{-1, -0.7f, 0}}) {
      const Ray ray(at - dir.Normalized() * 300.0f, dir);
      RaycastHit zoneHit, solidHit;
      ASSERT_TRUE(World().Raycast(ray, 1000, 1 << 6, QueryTriggerInteraction::Collide, &zoneHit));
      ASSERT_TRUE(World().Raycast(ray, 1000, 1 << 7, QueryTriggerInteraction::Collide, &solidHit));
      EXPECT_EQ(zoneHit.collider->gameObject().name(), "Zone");
      EXPECT_EQ(solidHit.collider->gameObject().name(), "Solid");
      EXPECT_EQ(zoneHit.distance, solidHit.distance);
      EXPECT_EQ(zoneHit.normal, solidHit.normal);
      EXPECT_EQ(World().RaycastAll(ray, 1000, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 2u);
    }
    Destroy(&zone);
    Destroy(&solid);
    Steps(*clock_, 1);
    EXPECT_TRUE(At(at.xy()).empty()) << "a destroyed zone leaves the shared body";
  }
}

// A zone whose box is off its object's centre, and one that turns solid and
// back, keep working whichever body holds them.
TEST_F(SyncTest, OffCentreAndSwitchedZonesStillMeetWhatEntersThem) {
  GameObject& off = Box("Off", {0, 0, 0}, {40, 40, 1}, true);
  off.GetComponent<BoxCollider>()->SetCenter({100, 0, 0});
  GameObject& flip = Box("Flip", {0, 300, 0}, {40, 40, 1}, true);
  GameObject& mover = Box("Mover", {100, 0, 0}, {10, 10, 1});
  Body(mover, true, false);
  PhysicsRecorder& rec = Recorder(mover);
  Steps(*clock_, 1);
  EXPECT_EQ(rec.Count("ZoneEnter"), 1);
  EXPECT_EQ(At({110, 0}), Names{"Off"});

  flip.GetComponent<BoxCollider>()->SetIsTrigger(false);
  Steps(*clock_, 1);
  EXPECT_EQ(World().OverlapPoint({15, 300}, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 1u)
      << "solid now, it is seen by queries that skip zones";
  flip.GetComponent<BoxCollider>()->SetIsTrigger(true);
  mover.transform().SetPosition({0, 300, 0});
  Steps(*clock_, 1);
  EXPECT_TRUE(World().OverlapPoint({15, 300}, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
  EXPECT_EQ(rec.Count("ZoneEnter"), 2) << "a zone again, it meets the mover";
  EXPECT_EQ(rec.calls.back().other, "Flip");
}

}  // namespace
}  // namespace engine::testing
