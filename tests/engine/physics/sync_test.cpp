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

}  // namespace
}  // namespace engine::testing
