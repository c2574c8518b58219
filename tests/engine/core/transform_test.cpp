/*
 * Checks the transform hierarchy with worked numbers: world and local poses, mirroring, Euler
 * angles, reparenting and the lookups of objects and components. The tests build small trees in
 * the active scene, set local or world values and read the other side back. The fixture resets the
 * runtime around each test, so root order and global name searches see only that test's objects.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Reset(); }
  void TearDown() override { Runtime::Reset(); }
  Scene& scene() { return Runtime::Instance().activeScene(); }
};

// Compares each axis on its own, with room for the rounding that rotations and inverse transforms
// bring.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(TransformTest, WorldPoseGoesThroughTheParentChain) {
  auto& parent = scene().CreateObject("P");
  parent.transform().SetLocalPosition({10, 0, 5});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  auto& child = scene().CreateObject("C", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 1});
  // Scale, then rotate, then move: local (1, 0) scaled by 2 is (2, 0), turned 90 degrees is (0,
  // 2), moved by (10, 0) is (10, 2). For z, 1 times 1 plus 5 is 6.
  ExpectNear(child.transform().position(), {10, 2, 6});
  ExpectNear(child.transform().eulerAngles(), {0, 0, 90});
  ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
  // Setting a world position must solve for the local one through the parent's rotation and scale;
  // reading it back checks the round trip.
  child.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 0});
}

TEST_F(TransformTest, AMirroredParentMirrorsPositions) {
  auto& parent = scene().CreateObject("P");
  parent.transform().SetLocalScale({-1, 1, 1});
  auto& child = scene().CreateObject("C", &parent.transform());
  child.transform().SetLocalPosition({3, 1, 0});
  ExpectNear(child.transform().position(), {-3, 1, 0});
  // The inverse divides by the negative scale: world x = 5 over -1 gives local x = -5.
  child.transform().SetPosition({5, 1, 0});
  ExpectNear(child.transform().localPosition(), {-5, 1, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackNormalised) {
  auto& g = scene().CreateObject("G");
  // Readings fall in the range from 0 up to 360: 725 - 720 = 5, and -1011 + 1080 = 69.
  struct Case { float set, read; } cases[] = {{-90, 270}, {360, 0}, {725, 5}, {-1011, 69}, {45, 45}};
  for (auto c : cases) {
    g.transform().SetLocalEulerAngles({0, 0, c.set});
    EXPECT_NEAR(g.transform().localEulerAngles().z, c.read, 1e-3) << c.set;
    EXPECT_NEAR(g.transform().eulerAngles().z, c.read, 1e-3) << c.set;
  }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  auto& a = scene().CreateObject("A");
  a.transform().SetLocalPosition({100, 50, 0});
  auto& b = scene().CreateObject("B");
  b.transform().SetLocalPosition({10, 10, 0});
  // By default the world position is kept, so the local one becomes 10 - 100 = -90 and 10 - 50 =
  // -40.
  b.transform().SetParent(&a.transform());
  ExpectNear(b.transform().position(), {10, 10, 0});
  ExpectNear(b.transform().localPosition(), {-90, -40, 0});
  // With false the local values are kept instead, so they become the world position once there is
  // no parent.
  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position(), {-90, -40, 0});
  // An object that loses its parent goes to the end of the root list.
  EXPECT_EQ(scene().roots().back(), &b);
}

TEST_F(TransformTest, LookUpsByNamePathAndOrder) {
  auto& root = scene().CreateObject("Base");
  auto& botao = scene().CreateObject("BotaoBase", &root.transform());
  auto& point = scene().CreateObject("InteractPosition", &botao.transform());
  point.SetActive(false);
  // A path lookup through a transform does find an inactive object, unlike the global find below.
  EXPECT_EQ(root.transform().Find("BotaoBase/InteractPosition"), &point.transform());
  EXPECT_EQ(root.transform().Find("InteractPosition"), nullptr);  // direct children only
  EXPECT_EQ(scene().Find("Base/BotaoBase"), &botao);
  EXPECT_EQ(FindGameObject("InteractPosition"), nullptr);  // the global find skips inactive objects
  EXPECT_EQ(FindGameObject("BotaoBase"), &botao);
  auto& second = scene().CreateObject("Second", &root.transform());
  // Moving Second to the front pushes BotaoBase from index 0 to 1.
  second.transform().SetSiblingIndex(0);
  EXPECT_EQ(root.transform().GetChild(0), &second.transform());
  EXPECT_EQ(botao.transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ComponentLookUpsFollowComponentOrder) {
  struct Base : Behaviour {};
  struct First : Base {};
  struct Second : Base {};
  auto& g = scene().CreateObject("G");
  auto& first = g.AddComponent<First>();
  g.AddComponent<Second>();
  auto& child = scene().CreateObject("Child", &g.transform());
  auto& deep = child.AddComponent<Second>();
  // Asking for a base type matches derived components, and the first one added wins.
  EXPECT_EQ(g.GetComponent<Base>(), &first);
  EXPECT_EQ(g.GetComponents<Base>().size(), 2u);
  EXPECT_EQ(child.GetComponentInParent<First>(), &first);
  child.SetActive(false);
  // The inactive child is skipped, which leaves only the Second on g itself; passing true includes
  // it.
  EXPECT_EQ(g.GetComponentsInChildren<Second>().size(), 1u);
  EXPECT_EQ(g.GetComponentsInChildren<Second>(true).size(), 2u);
  // The object's own components come before those of its children.
  EXPECT_EQ(g.GetComponentsInChildren<Second>(true).back(), &deep);
}

}  // namespace
