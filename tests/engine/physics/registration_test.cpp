/*
 * Checks how colliders and bodies enter and leave the physics world by routes other than direct
 * calls: scene data read through the type registry, copying, the template scene, a scene freed on
 * its own, and a change of scene. The first test works through type descriptions alone and reads
 * the results back from the components. The others compare queries, world counts or recorded zone
 * calls with what should still be taking part.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/field_reader.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

namespace engine::testing {
namespace {

using RegistrationTest = PhysicsTest;

// The least a field read needs for plain values. References are dropped without running their
// callback, and a bad value throws, since Fail may not return to its caller.
struct PlainReader final : FieldReader {
  void ResolveReference(const std::string&, std::function<bool(const Ref<Object>&)>) override {}
  [[noreturn]] void Fail(const std::string& message) override { throw SceneDataError(message); }
};

TEST_F(RegistrationTest, SceneDataAndTweenableMembers) {
  const TypeInfo* boxType = TypeRegistry::Instance().Find("BoxCollider");
  const TypeInfo* bodyType = TypeRegistry::Instance().Find("Rigidbody");
  ASSERT_NE(boxType, nullptr);
  ASSERT_NE(bodyType, nullptr);
  GameObject& g = Runtime::Instance().activeScene().CreateObject("Thing");
  // The component is built from its type description and comes back as a base pointer; the cast
  // holds because the description was looked up under that very type's name.
  auto* box = static_cast<BoxCollider*>(g.AddComponent(*boxType));
  auto* body = static_cast<Rigidbody*>(g.AddComponent(*bodyType));
  PlainReader reader;
  boxType->FindField("size")->read(*box, nlohmann::json::array({10, 20, 1}), reader);
  boxType->FindField("center")->read(*box, nlohmann::json::array({1, 2, 3}), reader);
  boxType->FindField("isTrigger")->read(*box, true, reader);
  boxType->FindField("enabled")->read(*box, false, reader);
  EXPECT_EQ(box->size(), Vector3(10, 20, 1));
  EXPECT_EQ(box->center(), Vector3(1, 2, 3));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_FALSE(box->enabled());
  bodyType->FindField("isKinematic")->read(*body, true, reader);
  bodyType->FindField("useGravity")->read(*body, false, reader);
  bodyType->FindField("mass")->read(*body, 3.5, reader);
  // A whole number in the data must be accepted for a float field too.
  bodyType->FindField("drag")->read(*body, 10, reader);
  // Constraints can be given as names joined by a bar or, as further down, as a plain number; 126
  // sets bits 1 to 6 and must equal FreezeAll.
  bodyType->FindField("constraints")->read(*body, "FreezePositionZ|FreezeRotation", reader);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FLOAT_EQ(body->mass(), 3.5f);
  EXPECT_FLOAT_EQ(body->drag(), 10.0f);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
  bodyType->FindField("constraints")->read(*body, 126, reader);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);

  const MemberInfo* size = boxType->FindMember("size");
  ASSERT_NE(size, nullptr);
  EXPECT_TRUE(size->isProperty);
  // Members carry a typed Value instead of JSON. Setting one must change the component itself, and
  // the centre read below is still the one the scene data gave.
  size->set(*box, Value(Vector3(4, 5, 6)));
  EXPECT_EQ(box->size(), Vector3(4, 5, 6));
  EXPECT_EQ(boxType->FindMember("center")->get(*box).As<Vector3>(), Vector3(1, 2, 3));
}

TEST_F(RegistrationTest, InstantiateCopiesCollidersAndBodies) {
  GameObject& original = Box("Crate", {0, 100, 0}, {30, 40, 1}, true);
  Body(original, true).SetConstraints(RigidbodyConstraints::FreezeRotationZ);
  // Placed 500 away, so that the point query below can reach only the copy; the original spans x
  // -15 to 15.
  Ref<GameObject> copy = Instantiate(original, Vector3(500, 100, 0));
  ASSERT_TRUE(copy);
  auto* box = copy->GetComponent<BoxCollider>();
  auto* body = copy->GetComponent<Rigidbody>();
  ASSERT_TRUE(box && body);
  EXPECT_EQ(box->size(), Vector3(30, 40, 1));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotationZ);
  // The copy needs an id of its own, or the world could not tell the two colliders apart.
  EXPECT_NE(box->colliderId(), original.GetComponent<Collider>()->colliderId());
  auto hits = Physics::OverlapPoint({500, 100});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].get(), box);
}

TEST_F(RegistrationTest, PrefabTemplatesNeverTakePart) {
  Scene& templates = Runtime::Instance().templateScene();
  GameObject& prefab = templates.CreateObject("Prefab");
  prefab.AddComponent<BoxCollider>().SetSize({100, 100, 1});
  prefab.AddComponent<Rigidbody>();
  // Lies exactly over the prefab's box, so a prefab that took part would show up as a zone call.
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& rec = Recorder(zone);
  Frames(5);
  EXPECT_TRUE(rec.calls.empty());
  // The zone is a trigger and is skipped here, so anything found would be the prefab's solid box.
  EXPECT_TRUE(Physics::OverlapPoint({0, 0}, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
  EXPECT_EQ(prefab.transform().position(), Vector3()) << "and never fall";
}

TEST_F(RegistrationTest, AHalfBuiltSceneFreedWithoutTeardownUnhooksItsColliders) {
  {
    // Owned by the test and not by the runtime, so leaving the block runs just the scene's
    // destructor, with no orderly teardown before it.
    auto scene = std::make_unique<Scene>("Broken", -1);
    GameObject& g = scene->CreateObject("Part");
    g.AddComponent<BoxCollider>();
    g.AddComponent<Rigidbody>();
    GameObject& child = scene->CreateObject("Child", &g.transform());
    child.AddComponent<BoxCollider>();
    // Colliders count as soon as they are added, before any step, including the one on the child.
    EXPECT_EQ(World().colliderCount(), 2u);
  }
  EXPECT_EQ(World().colliderCount(), 0u);
  EXPECT_EQ(World().bodyCount(), 0u);
  // Stepping afterwards would touch freed objects if the world still held a pointer to one.
  Frames(3);
}

TEST_F(RegistrationTest, SceneChangesForgetEverything) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  Recorder(zone);
  Body(Box("Mover", {0, 0, 0}, {20, 20, 1}), true);
  Frames(3);
  Runtime::Instance().NewEmptyScene("Next");
  // Already zero before another frame runs. References into the old scene, such as zone, must not
  // be used from here on.
  EXPECT_EQ(World().colliderCount(), 0u);
  GameObject& again = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& rec = Recorder(again);
  Body(Box("Mover", {0, 0, 0}, {20, 20, 1}), true);
  Frames(3);
  // The new pair has the same names and places as the old one. Had the world remembered that pair,
  // this would be 0; later steps add stays, not more enters.
  EXPECT_EQ(rec.Count("ZoneEnter"), 1);
}

}  // namespace
}  // namespace engine::testing
