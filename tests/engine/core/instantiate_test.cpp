/*
 * Copies object trees with Instantiate and checks what arrives in the copy. Holder is registered
 * field by field in the fixture, and its two handles and its list let one test tell references
 * into the copied tree from references leaving it. The remaining tests cover text access through
 * the registry, templates that stay dormant, and searches among descendants.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"

using namespace engine;

namespace {

class Holder : public Behaviour {
 public:
  int count = 0;
  std::string label;
  Ref<GameObject> inside;   // points into the copied subtree
  Ref<GameObject> outside;  // points elsewhere
  std::vector<Ref<Transform>> list;
  // Left out of the registration below, so a true value in a copy comes from the copy's own
  // OnCreated.
  bool created = false;
  void OnCreated() override { created = true; }
};

class Instantiating : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    auto& r = TypeRegistry::Instance();
    RegisterCoreTypes(r);
    // Instantiate finds a component's fields through this registration; a field added to Holder
    // needs its own line here to be covered by the copy test.
    Register<Holder, Behaviour>(r, "Holder")
        .Field("count", &Holder::count)
        .Field("label", &Holder::label)
        .Field("inside", &Holder::inside)
        .Field("outside", &Holder::outside)
        .Field("list", &Holder::list);
  }
  void TearDown() override { Runtime::Reset(); }
};

TEST_F(Instantiating, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
  auto& scene = Runtime::Instance().activeScene();
  auto& elsewhere = scene.CreateObject("Elsewhere");
  auto& original = scene.CreateObject("Lever");
  auto& handle = scene.CreateObject("Handle", &original.transform());
  handle.transform().SetLocalPosition({5, 6, 0});
  auto& h = original.AddComponent<Holder>();
  h.count = 7;
  h.label = "crank";
  h.inside = RefTo(handle);
  h.outside = RefTo(elsewhere);
  // One entry lies inside the copied tree and one outside, so remapping is checked for each
  // element and not for the list as a whole.
  h.list = {RefTo(handle.transform()), RefTo(elsewhere.transform())};

  Ref<GameObject> copy = Instantiate(original, Vector3(100, 0, 0));
  ASSERT_TRUE(copy);
  auto* ch = copy->GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_TRUE(ch->created);  // created before Instantiate returned
  EXPECT_EQ(ch->count, 7);
  EXPECT_EQ(ch->label, "crank");
  Transform* copiedHandle = copy->transform().Find("Handle");
  ASSERT_NE(copiedHandle, nullptr);
  EXPECT_EQ(ch->inside.get(), &copiedHandle->gameObject());
  EXPECT_EQ(ch->outside.get(), &elsewhere);
  ASSERT_EQ(ch->list.size(), 2u);
  EXPECT_EQ(ch->list[0].get(), copiedHandle);
  EXPECT_EQ(ch->list[1].get(), &elsewhere.transform());
  // The copy's root stands at x = 100 and the handle keeps its local x = 5, which gives 105.
  EXPECT_FLOAT_EQ(copiedHandle->position().x, 105);
  // The original is untouched.
  EXPECT_EQ(h.inside.get(), &handle);
}

TEST_F(Instantiating, ATextFieldReadsBackWhatItHoldsOtherKindsDoNot) {
  auto& h = Runtime::Instance().activeScene().CreateObject("Lever").AddComponent<Holder>();
  h.label = "crank";
  const TypeInfo* type = TypeRegistry::Instance().Find("Holder");
  ASSERT_NE(type, nullptr);
  const FieldInfo* label = type->FindField("label");
  // The text reader is present for a string field and unset for the int and the handle checked
  // below, so callers must test it before calling it.
  ASSERT_TRUE(label && label->text);
  EXPECT_EQ(*label->text(h), "crank");
  EXPECT_FALSE(type->FindField("count")->text);
  EXPECT_FALSE(type->FindField("inside")->text);
}

TEST_F(Instantiating, ATemplateNeverRunsButItsCopiesDo) {
  auto& templates = Runtime::Instance().templateScene();
  auto& prefab = templates.CreateObject("Prefab");
  auto& h = prefab.AddComponent<Holder>();
  EXPECT_FALSE(h.created);
  Ref<GameObject> copy = Instantiate(prefab);
  EXPECT_TRUE(copy->GetComponent<Holder>()->created);
  // The copy goes to the active scene, not to the scene of its template; that is why its hooks
  // run.
  EXPECT_EQ(&copy->scene(), &Runtime::Instance().activeScene());
  EXPECT_FALSE(h.created);
}

TEST_F(Instantiating, DescendantSearchAndNameOrder) {
  auto& scene = Runtime::Instance().activeScene();
  auto& root = scene.CreateObject("Root");
  auto& b = scene.CreateObject("b", &root.transform());
  auto& a = scene.CreateObject("a", &root.transform());
  auto& deep = scene.CreateObject("Deep", &b.transform());
  // An inactive b must neither hide Deep from the search nor drop out of the sorted children.
  b.SetActive(false);
  EXPECT_EQ(root.transform().FindInDescendants("Deep"), &deep.transform());
  // b was created before a, so getting a first shows sorting by name and not creation order.
  auto sorted = root.transform().ChildrenSortedByName();
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0], &a.transform());
  EXPECT_EQ(sorted[1], &b.transform());
}

}  // namespace
