/*
 * Checks rays, box overlaps, body sweeps and layer names against small scenes whose faces lie at
 * round numbers, so that expected distances can be worked out by hand. No test here advances a
 * frame or a step: the queries have to answer from the transforms, layers and colliders as they
 * were last written. Layer masks and the trigger setting decide which colliders count, and the
 * nearest one left wins.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

namespace engine::testing {
namespace {

using QueriesTest = PhysicsTest;

// Walls across a ray from the origin along +x: x 100 on layer 2 (ignore
// ray), 200 a trigger, 300 on layer 8, 400 on layer 0.
class RayScene : public PhysicsTest {
 protected:
  // The walls are 20 thick, so their near faces stand 10 before their centres, at x = 90, 190, 290
  // and 390. The base set-up must run first, since it opens the scene the boxes go into.
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("IgnoreRay", {100, 0, 0}, {20, 100, 1}).SetLayer(2);
    Box("Zone", {200, 0, 0}, {20, 100, 1}, true);
    Box("Collisions", {300, 0, 0}, {20, 100, 1}).SetLayer(8);
    Box("Default", {400, 0, 0}, {20, 100, 1});
  }
};

struct RayCase {
  const char* name;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  const char* expected;  // "" for no hit
  float distance;
};

// Found by GoogleTest through the namespace of RayCase, so it must stay beside the struct; a
// failure then shows the case's name instead of raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RayMask : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMask, FindsTheFirstColliderTheMaskAllows) {
  const RayCase& k = GetParam();
  RaycastHit hit;
  bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, k.maxDistance, k.mask, k.triggers);
  // Tests the first character, so an empty expected name means no hit. The case ends here because
  // hit holds nothing to compare after a miss.
  if (*k.expected == 0) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name(), k.expected);
  EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
  // The ray leaves the origin along a unit x axis, so the point's x equals the distance. The
  // normal points back at the ray.
  EXPECT_NEAR(hit.point.x, k.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
}

// AllLayers lets layer 2 in and so stops at 90, while the default mask passes it by and meets the
// trigger at 190. TooShort misses because the first wall its mask allows is at 190, beyond its
// reach of 150. The case names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMask,
    ::testing::Values(
        RayCase{"DefaultSkipsIgnoreRay", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
                Physics::kInfinity, "Zone", 190},
        RayCase{"AllLayers", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, Physics::kInfinity, "IgnoreRay",
                90},
        RayCase{"TriggersIgnored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, Physics::kInfinity,
                "Collisions", 290},
        RayCase{"OneLayer", 1 << 8, QueryTriggerInteraction::UseGlobal, Physics::kInfinity, "Collisions", 290},
        RayCase{"LayerZero", 1 << 0, QueryTriggerInteraction::Ignore, Physics::kInfinity, "Default", 390},
        RayCase{"TooShort", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 150, "", 0},
        RayCase{"NoLayer", 0, QueryTriggerInteraction::UseGlobal, Physics::kInfinity, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, RaycastAllIsNearestFirstAndTheGlobalSwitchDropsTriggers) {
  // No mask is given, so the default one applies and the wall on layer 2 is absent: three hits,
  // not four.
  std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}));
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Collisions", "Default"}));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0})).size(), 2u);
  // An explicit Collide overrules the global switch, which is still off here, and brings the
  // trigger back.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {1, 0, 0}), Physics::kInfinity, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Collide)
                .size(),
            3u);
}

TEST_F(RayScene, RaysSeeTransformsWrittenSinceTheLastStep) {
  GameObject* wall = Runtime::Instance().activeScene().Find("Default");
  // Centred at 50 and 20 thick, the wall now has its near face at x = 40, ahead of the others.
  wall->transform().SetPosition({50, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Default");
  EXPECT_NEAR(hit.distance, 40.0f, 1e-3f);
  // A ray starting inside a box does not hit it.
  EXPECT_FALSE(Physics::Raycast({400, 0, 0}, {0, 1, 0}, 1000, Physics::AllLayers));
  wall->SetLayer(2);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone") << "a layer change is seen at once";
}

TEST_F(QueriesTest, CameraPicksTakeTheNearestFrontFace) {
  // Overlapping in the plane at different depths (larger z is farther).
  Box("Back", {0, 0, 50}, {100, 100, 10});
  Box("Front", {10, 0, 20}, {100, 100, 10});
  GameObject& hud = Box("Hud", {0, 0, 40}, {300, 300, 100});  // front face at z = -10
  hud.SetLayer(5);
  RaycastHit hit;
  // Only layer 0 is asked for, which leaves out the Hud. Front's near face is at 20 - 5 = 15, so
  // the distance from z = -100 is 115; Back's face is farther, at 45.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -100}, {0, 0, 1}), hit, Physics::kInfinity, 1 << 0));
  EXPECT_EQ(hit.collider->gameObject().name(), "Front");
  EXPECT_NEAR(hit.distance, 115.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 15.0f, 1e-3f);
  EXPECT_EQ(hit.point.x, 0.0f);
  // The default mask includes layer 5, so the Hud's face at z = -10 now comes first.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -100}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Hud");
  // Beyond Front's edge only Back (and the HUD) lie under the point.
  ASSERT_TRUE(Physics::Raycast(Ray({-45, 0, -100}, {0, 0, 1}), hit, Physics::kInfinity, 1 << 0));
  // Front spans x -40 to 60 and Back -50 to 50, so at x = -45 the ray passes Front by.
  EXPECT_EQ(hit.collider->gameObject().name(), "Back");
  std::vector<RaycastHit> all = Physics::RaycastAll(Ray({20, 0, -100}, {0, 0, 1}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "Hud");
  EXPECT_EQ(all[2].collider->gameObject().name(), "Back");
  // A depth ray from inside the scene only sees what lies ahead of it.
  ASSERT_TRUE(Physics::Raycast(Ray({20, 0, 30}, {0, 0, 1}), hit, Physics::kInfinity, 1 << 0));
  // Front ends at z = 25, behind the start at 30, while Back begins at 45.
  EXPECT_EQ(hit.collider->gameObject().name(), "Back");
  EXPECT_FALSE(Physics::Raycast(Ray({500, 0, -100}, {0, 0, 1}), hit));
}

TEST_F(QueriesTest, OverlapBoxFindsWhatItOverlapsNotWhatItTouches) {
  Box("Ground", {0, 0, 0}, {200, 20, 1}).SetLayer(8);
  Box("Zone", {0, 30, 0}, {40, 40, 1}, true);
  Box("Crate", {100, 30, 0}, {20, 20, 1});
  // Keeps the order the query returned, so the comparisons below check order as well as content.
  auto names = [](const std::vector<Ref<Collider>>& cs) {
    std::vector<std::string> out;
    for (const auto& c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  // Bottom at y = 10: touching the ground is not overlapping it.
  EXPECT_EQ(names(Physics::OverlapBox({0, 30, 0}, {20, 20, 1})), (std::vector<std::string>{"Zone"}));
  // The second argument is half the size: y runs from 29 - 20 = 9 to 49, one unit into the ground,
  // whose top is at 10.
  EXPECT_EQ(names(Physics::OverlapBox({0, 29, 0}, {200, 20, 1})),
            (std::vector<std::string>{"Ground", "Zone", "Crate"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 29, 0}, {200, 20, 1}, 0, Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Ground", "Crate"}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 29, 0}, {200, 20, 1}, 0, 1 << 8)), (std::vector<std::string>{"Ground"}));
  // Turned 45 degrees, a box reaches the crate's side with its corner.
  EXPECT_TRUE(Physics::OverlapBox({75, 30, 0}, {12, 12, 1}).empty());
  // The crate's side is at x = 90. Unturned, the box ends at 75 + 12 = 87; turned, its corner
  // reaches 75 + 12 * 1.414, about 92.
  EXPECT_EQ(names(Physics::OverlapBox({75, 30, 0}, {12, 12, 1}, 45)), (std::vector<std::string>{"Crate"}));
  Ref<Collider> one[1];
  // Three colliders match, but the count is limited to the array's single slot, which gets the
  // first of them.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 29, 0}, {200, 20, 1}, one), 1);
  EXPECT_EQ(one[0]->gameObject().name(), "Ground");
}

TEST_F(QueriesTest, ASweepStopsAtAWall) {
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Rigidbody& body = Body(mover, false, false);
  Box("Wall", {100, 0, 0}, {20, 100, 1});  // face at x = 90, 80 from the mover's
  Box("Zone", {50, 0, 0}, {10, 100, 1}, true);
  Box("Ceiling", {0, 40, 0}, {200, 20, 1});  // 20 above the mover's top
  RaycastHit hit;
  ASSERT_TRUE(body.SweepTest({1, 0, 0}, hit, 200));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall") << "the zone is skipped";
  EXPECT_NEAR(hit.distance, 80.0f, 1.5f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 90.0f, 1.5f);
  // The gap is 80, so 70 falls short and 85 reaches; both stay clear of the 1.5 tolerance allowed
  // above.
  EXPECT_FALSE(body.SweepTest({1, 0, 0}, 70));
  EXPECT_TRUE(body.SweepTest({1, 0, 0}, 85));
  // Nothing stands to the left, so a hit here could only be the body's own box, which a sweep must
  // leave out.
  EXPECT_FALSE(body.SweepTest({-1, 0, 0}, 500));
  // Headroom: 20 units above.
  EXPECT_FALSE(body.SweepTest({0, 1, 0}, 15));
  EXPECT_TRUE(body.SweepTest({0, 1, 0}, 25));
  ASSERT_TRUE(body.SweepTest({1, 0, 0}, hit, 200, QueryTriggerInteraction::Collide));
  // With triggers included, the zone's face at x = 45 is only 35 away and comes before the wall.
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  // The sweep sees the body where its transform was just written.
  mover.transform().SetPosition({300, 0, 0});
  // From x = 300 the wall lies behind, so a sweep to the right finds nothing and one to the left
  // meets its far side at 110.
  EXPECT_FALSE(body.SweepTest({1, 0, 0}, 1000));
  EXPECT_TRUE(body.SweepTest({-1, 0, 0}, 1000));
}

TEST_F(QueriesTest, LayerNamesGiveMasks) {
  World().SetLayerName(8, "Collisions");
  World().SetLayerName(9, "players");
  EXPECT_EQ(LayerMask::NameToLayer("players"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  EXPECT_EQ(LayerMask::LayerToName(8), "Collisions");
  // The unknown name adds no bit, although looking it up alone gives -1; the mask is 256 + 512 =
  // 768.
  EXPECT_EQ(LayerMask::GetMask({"Collisions", "players", "nothing"}), (1 << 8) | (1 << 9));
}

}  // namespace
}  // namespace engine::testing
