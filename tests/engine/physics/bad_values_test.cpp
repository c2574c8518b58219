// Physics values no level should hold (boxes of no size, a parent scaled to
// 0, positions, angles, sizes, masses and speeds that are no finite number or
// far too large), from scene data or set at run time by tweens and
// mechanisms: Box2D never sees them (its asserts would abort the game), each
// is said once with a warning naming the object, and the game goes on with
// every body at a finite place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/scene_loader.hpp"
#include "physics_scene.hpp"

namespace engine::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool FiniteXY(const Transform& t) {
  return std::isfinite(t.position().x) && std::isfinite(t.position().y) && std::isfinite(t.eulerAngles().z);
}

struct BadValue {
  const char* name;
  // Spoils a crate that falls onto the ground (or the ground itself).
  std::function<void(GameObject& crate, Rigidbody& body, BoxCollider& box, GameObject& ground)> spoil;
  const char* warning;  // a fragment of the one warning it gives
};

void PrintTo(const BadValue& v, std::ostream* out) { *out << v.name; }

class BadPhysicsValues : public PhysicsTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadPhysicsValues, NeverReachBox2DAndAreSaidOnce) {
  GameObject& ground = Box("Ground", {0, 0, 0}, {1000, 20, 1});
  GameObject& crate = Box("Crate", {0, 200, 0}, {50, 50, 1});
  Rigidbody& body = Body(crate);
  Frames(2);
  log::Capture capture;
  GetParam().spoil(crate, body, *crate.GetComponent<BoxCollider>(), ground);
  Frames(30);
  crate.transform().SetPosition({10, 100, 0});  // a later good value is taken again
  Frames(30);
  EXPECT_TRUE(FiniteXY(crate.transform()));
  EXPECT_TRUE(FiniteXY(ground.transform()) || std::string(GetParam().name).find("Static") != std::string::npos);
  EXPECT_TRUE(std::isfinite(body.velocity().x) && std::isfinite(body.velocity().y));
  std::vector<std::string> warnings = capture.Texts(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr(GetParam().warning));
}

using P = BadValue;
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsValues,
    ::testing::Values(
        P{"ZeroSize", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetSize({0, 0, 0}); },
          "BoxCollider on 'Crate' has the size (0, 0) (scale included), too small to collide"},
        P{"TinySize", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetSize({1e-9f, 1e-9f, 1}); },
          "too small to collide"},
        P{"NaNSize", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetSize({kNaN, 5, 1}); },
          "which is no number; it takes no part"},
        P{"InfSize", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetSize({kInf, 5, 1}); },
          "which is no number; it takes no part"},
        P{"HugeSize", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetSize({1e30f, 1e30f, 1}); },
          "it is held at 2000000 units"},
        P{"NaNCenter", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetCenter({kNaN, 0, 0}); },
          "which is no number; it takes no part"},
        P{"HugeCenter", [](GameObject&, Rigidbody&, BoxCollider& b, GameObject&) { b.SetCenter({1e30f, 0, 0}); },
          "units from its body; it is held within"},
        P{"ZeroScale", [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) { c.transform().SetLocalScale({0, 0, 0}); },
          "too small to collide"},
        P{"ParentScaledToZero",
          [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) {
            GameObject& parent = Runtime::Instance().activeScene().CreateObject("Parent");
            c.transform().SetParent(&parent.transform(), true);
            parent.transform().SetLocalScale({0, 0, 1});
          },
          "BoxCollider on 'Parent/Crate' has the size (0, 0)"},
        P{"NaNScale", [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) { c.transform().SetLocalScale({kNaN, 1, 1}); },
          "which is no number; it takes no part"},
        P{"NaNPosition", [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) { c.transform().SetPosition({kNaN, 0, 0}); },
          "Rigidbody on 'Crate' was moved to (nan, 0)"},
        P{"InfPosition", [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) { c.transform().SetPosition({0, -kInf, 0}); },
          "which is no number; it stays where it was"},
        P{"HugePosition", [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) { c.transform().SetPosition({1e30f, 0, 0}); },
          "beyond 1000000 units; it is held at the edge"},
        P{"HugeStaticPosition",
          [](GameObject&, Rigidbody&, BoxCollider&, GameObject& g) { g.transform().SetPosition({3e38f, 0, 0}); },
          "BoxCollider on 'Ground' stands at (3e+38, 0)"},
        P{"NaNStaticPosition",
          [](GameObject&, Rigidbody&, BoxCollider&, GameObject& g) { g.transform().SetPosition({kNaN, 0, 0}); },
          "it takes no part until it stands somewhere"},
        P{"NaNAngle", [](GameObject& c, Rigidbody&, BoxCollider&, GameObject&) { c.transform().SetEulerAngles({0, 0, kNaN}); },
          "which is no number; it stays where it was"},
        P{"NaNMass", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetMass(kNaN); },
          "was given the mass nan, which is no number"},
        P{"InfMass", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetMass(kInf); }, "which is no number"},
        P{"HugeMass", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetMass(1e38f); },
          "masses are kept within"},
        P{"NegativeMass", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetMass(-5); },
          "was given the mass -5"},
        P{"NaNVelocity", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetVelocity({kNaN, 0, 0}); },
          "was given the velocity (nan, 0), which is no number"},
        P{"HugeVelocity", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetVelocity({1e30f, 0, 0}); },
          "speeds are kept below"},
        P{"NaNAngularVelocity",
          [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetAngularVelocity({0, 0, kNaN}); },
          "angular velocity nan"},
        P{"NaNDrag", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.SetDrag(kNaN); }, "the drag nan"},
        P{"InfForce", [](GameObject&, Rigidbody& r, BoxCollider&, GameObject&) { r.AddForce({kInf, 0, 0}); },
          "it is not applied"},
        P{"NaNGravity",
          [](GameObject&, Rigidbody&, BoxCollider&, GameObject&) {
            Runtime::Instance().GetSystem<PhysicsWorld>().SetGravity({0, kNaN, 0});
          },
          "the gravity (0, nan) is no number"}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

// A tween writes a scale of 0 on a box every frame, then back: the box goes
// on colliding as the smallest box and is said once.
TEST_F(PhysicsTest, ABoxShrunkToNothingEveryFrameIsSaidOnce) {
  Box("Ground", {0, 0, 0}, {1000, 20, 1});
  GameObject& crate = Box("Crate", {0, 100, 0}, {50, 50, 1});
  Body(crate);
  log::Capture capture;
  for (int i = 0; i < 60; ++i) {
    crate.transform().SetLocalScale(i % 2 ? Vector3(1, 1, 1) : Vector3(0, 0, 1));
    Frames(1);
  }
  EXPECT_EQ(capture.Texts(log::Level::Warning).size(), 1u);
  EXPECT_TRUE(FiniteXY(crate.transform()));
}

// Hundreds of boxes dropped in one spot: continuous collision goes off and
// the contacts between moving bodies are limited, each said once; the pile
// comes apart with every box at a finite place. (Its cost per frame is shown
// by bench/physics_step.)
TEST_F(PhysicsTest, ManyBodiesInOneSpotAreLimitedWithAWarning) {
  Box("Ground", {0, 0, 0}, {10000, 20, 1});
  std::vector<GameObject*> crates;
  for (int i = 0; i < 250; ++i) {
    crates.push_back(&Box("Crate", {0, 100, 0}, {50, 50, 1}));
    Body(*crates.back());
  }
  log::Capture capture;
  Frames(10);
  EXPECT_THAT(capture.Texts(log::Level::Warning),
              ::testing::UnorderedElementsAre(::testing::HasSubstr("continuous collision is off"),
                                              ::testing::HasSubstr("in contact with 32 others already")));
  for (GameObject* c : crates) ASSERT_TRUE(FiniteXY(c->transform()));
}

class BadPhysicsScenes : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    io::InstallSceneLoader(std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures");
  }
};

TEST_F(BadPhysicsScenes, OddValuesInAShippedStyleSceneAreClampedWithAWarningEach) {
  log::Capture capture;
  ASSERT_TRUE(Runtime::Instance().LoadSceneNow("physics_odd_values"));
  Frames(60);
  EXPECT_THAT(capture.Texts(log::Level::Warning),
              ::testing::UnorderedElementsAre(::testing::HasSubstr("BoxCollider on 'Flat' has the size (0, 0)"),
                                              ::testing::HasSubstr("BoxCollider on 'Shrunk/Crate' has the size (0, 0)"),
                                              ::testing::HasSubstr("Rigidbody on 'Weightless' was given the mass 0")));
  for (const char* path : {"Flat", "Shrunk/Crate", "Weightless"})
    EXPECT_TRUE(FiniteXY(Runtime::Instance().activeScene().Find(path)->transform())) << path;
}

// A value beyond its type in scene data is an error naming the file, the
// object and the field; the scene does not load and nothing aborts.
TEST_F(BadPhysicsScenes, AValueBeyondItsTypeIsAnErrorNamingTheFileObjectAndField) {
  struct Case {
    const char* scene;
    const char* error;
  };
  const Case cases[] = {
      {"physics_huge_size", "physics_huge_size.json: object 'Crate' component 'BoxCollider' field 'size': number out of range"},
      {"physics_huge_position", "physics_huge_position.json: object 'Crate' field 'transform.position': number out of range"},
      {"physics_huge_mass", "physics_huge_mass.json: object 'Crate' component 'Rigidbody' field 'mass': number out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    log::Capture capture;
    EXPECT_FALSE(Runtime::Instance().LoadSceneNow(c.scene));
    EXPECT_THAT(capture.Texts(log::Level::Error), ::testing::ElementsAre(::testing::HasSubstr(c.error)));
  }
}

}  // namespace
}  // namespace engine::testing
