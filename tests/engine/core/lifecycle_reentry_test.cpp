// Hooks that change the hierarchy while the engine walks it: objects made,
// moved or destroyed from OnCreated, OnEnabled, OnDisabled and the scene
// unloading event, during a scene load, SetActive, Instantiate and a scene
// swap.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/runtime.hpp"
#include "engine/core/type_builder.hpp"
#include "recorder.hpp"
#include "../../support/case_names.hpp"

using namespace engine;
using engine::testing::Journal;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// A recorder whose hooks can also run a test's own code.
class Hooked : public engine::testing::Recorder {
 public:
  using engine::testing::Recorder::Recorder;
  // Empty by default, in which case the hook only writes its journal entry. Each callback receives
  // the component it runs on.
  std::function<void(Hooked&)> created, enabled, disabled;
  void OnCreated() override {
    // The journal entry comes first, so it stands ahead of whatever entries the callback causes.
    Recorder::OnCreated();
    if (created) created(*this);
  }
  void OnEnabled() override {
    Recorder::OnEnabled();
    if (enabled) enabled(*this);
  }
  void OnDisabled() override {
    Recorder::OnDisabled();
    if (disabled) disabled(*this);
  }
};

class Reentry : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    // The journal is a function-local static that outlives each test, so entries of an earlier
    // test would otherwise still be there.
    Journal().clear();
  }
  void TearDown() override { Runtime::Reset(); }
};

// Under one parent: A, B, C. What A's hook does to the hierarchy is the case.
struct Family {
  // Plain pointers into the scene that owns the objects; they must not be used once their object
  // is destroyed.
  GameObject* parent;
  Hooked* a;
  GameObject* b;
  GameObject* c;
};
// The creation order makes A the first child, so its hook runs while B and C are still to be
// visited. In a live scene AddComponent already runs OnCreated and OnEnabled here, before the
// caller can install a callback; in a scene still being built, no hook has run yet.
Family MakeFamily(Scene& scene) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& a = scene.CreateObject("A", &parent.transform());
  Hooked& ha = a.AddComponent<Hooked>("a");
  GameObject& b = scene.CreateObject("B", &parent.transform());
  b.AddComponent<Hooked>("b");
  GameObject& c = scene.CreateObject("C", &parent.transform());
  c.AddComponent<Hooked>("c");
  return {&parent, &ha, &b, &c};
}

enum class Change { AddSiblings, MoveSiblingAway, DestroySibling };

void PrintTo(Change change, std::ostream* os) {
  switch (change) {
    case Change::AddSiblings: *os << "AddSiblings"; break;
    case Change::MoveSiblingAway: *os << "MoveSiblingAway"; break;
    case Change::DestroySibling: *os << "DestroySibling"; break;
  }
}

// Runs inside one of A's hooks, while the engine is going through the parent's children. It needs
// A to have a parent that still has a child named B, since neither lookup is checked for null.
void ChangeFamily(Hooked& self, Change change) {
  Transform& parent = *self.transform().parent();
  switch (change) {
    case Change::AddSiblings:
      // Enough new children to make the parent's child list grow.
      for (int i = 0; i < 16; ++i) CreateGameObject("New" + std::to_string(i), &parent);
      break;
    // B becomes a root object and keeps its local values, so it leaves the list being walked.
    case Change::MoveSiblingAway: parent.Find("B")->SetParent(nullptr, false); break;
    // This only marks B; it stays under the parent until destroys are carried out.
    case Change::DestroySibling: Destroy(&parent.Find("B")->gameObject()); break;
  }
}

class ReentryDuringLoad : public Reentry, public ::testing::WithParamInterface<Change> {};

TEST_P(ReentryDuringLoad, AHookChangingItsParentsChildrenCostsNoSiblingItsCalls) {
  Runtime& rt = Runtime::Instance();
  const Change change = GetParam();
  // The factory builds the family before the scene goes live, so the created callback is in place
  // in time for the load to trigger it.
  rt.SetSceneFactory([change](const std::string&, int) {
    auto scene = std::make_unique<Scene>("Family", 1);
    Family f = MakeFamily(*scene);
    f.a->created = [change](Hooked& self) { ChangeFamily(self, change); };
    return scene;
  });
  ASSERT_TRUE(rt.LoadSceneNow("Family"));
  // C comes after the changed sibling, so it is the one lost if the walk skips an entry or stops
  // early when the list shifts.
  EXPECT_THAT(Journal(), Contains("c.OnCreated"));
  EXPECT_THAT(Journal(), Contains("c.OnEnabled"));
  // A sibling asked to go still goes at the end of the frame; the others run.
  if (change != Change::DestroySibling) {
    EXPECT_THAT(Journal(), Contains("b.OnCreated"));
  }
  rt.Frame(1.0 / 60);
  // After the frame only AddSiblings leaves B under the parent: MoveSiblingAway made it a root,
  // and DestroySibling removed it.
  EXPECT_EQ(rt.activeScene().Find("Parent/B") != nullptr, change == Change::AddSiblings);
}

TEST_P(ReentryDuringLoad, AHookChangingItsParentsChildrenInsideSetActive) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  Family f = MakeFamily(scene);
  // The scene is live, so the family has already been created and enabled. Switching the parent
  // off and clearing the journal leaves only the calls of the next activation to be counted.
  f.parent->SetActive(false);
  Journal().clear();
  const Change change = GetParam();
  // Installed while the parent is inactive, so that it first fires inside the SetActive(true)
  // below.
  f.a->enabled = [change](Hooked& self) { ChangeFamily(self, change); };
  f.parent->SetActive(true);
  EXPECT_THAT(Journal(), Contains("c.OnEnabled"));
  // The moved sibling was refreshed by its move, once.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "b.OnEnabled"), change == Change::DestroySibling ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Changes, ReentryDuringLoad,
                         ::testing::Values(Change::AddSiblings, Change::MoveSiblingAway, Change::DestroySibling),
                         test_support::PrintedName());

// Registered so that Instantiate copies them.
class Spawner : public Behaviour {
 public:
  int children = 0;
  // Not registered as a field, so a copy's value comes from its own OnCreated and shows where the
  // copy stood at that moment.
  Vector3 seenAt;
  Value payload;
  void OnCreated() override {
    seenAt = transform().position();
    for (int i = 0; i < children; ++i) CreateGameObject("Spawned", &transform());
  }
};
class Counted : public Behaviour {
 public:
  // One counter for all instances, originals and copies alike.
  static int& Created() {
    static int n = 0;
    return n;
  }
  void OnCreated() override { ++Created(); }
};

class ReentryInstantiate : public Reentry {
 protected:
  void SetUp() override {
    Reentry::SetUp();
    auto& r = TypeRegistry::Instance();
    RegisterCoreTypes(r);
    Register<Spawner, Behaviour>(r, "Spawner").Field("children", &Spawner::children).Field("payload", &Spawner::payload);
    Register<Counted, Behaviour>(r, "Counted");
    // The counter is static and Runtime::Reset knows nothing of it, so it is zeroed for each test.
    Counted::Created() = 0;
  }
};

TEST_F(ReentryInstantiate, AnOnCreatedAddingChildrenToTheCopyCostsNoChildItsCalls) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  GameObject& original = scene.CreateObject("Nest");
  original.SetActive(false);  // the original itself runs nothing
  // Set after AddComponent, which is early enough because the inactive object has not run
  // OnCreated.
  original.AddComponent<Spawner>().children = 16;
  for (int i = 0; i < 3; ++i) scene.CreateObject("Egg", &original.transform()).AddComponent<Counted>();
  Ref<GameObject> copy = Instantiate(original);
  ASSERT_TRUE(copy);
  // The copy is inactive like its original, so its hooks run here. The Spawner on the root adds 16
  // children while the three eggs still wait for their OnCreated.
  copy->SetActive(true);
  // Exactly 3: each copied egg is created once, and the original eggs stay under an inactive
  // parent and add nothing.
  EXPECT_EQ(Counted::Created(), 3);
  EXPECT_EQ(copy->transform().childCount(), 3 + 16);
}

TEST_F(ReentryInstantiate, TheCopyIsInPlaceBeforeItsOnCreatedRuns) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  GameObject& holder = scene.CreateObject("Holder");
  holder.transform().SetPosition({10, 0, 0});
  GameObject& original = scene.CreateObject("Original");
  original.SetActive(false);
  original.AddComponent<Spawner>();
  // Active again, so that each copy below runs OnCreated inside Instantiate.
  original.SetActive(true);
  Ref<GameObject> atRoot = Instantiate(original, Vector3(3, 4, 0));
  EXPECT_EQ(atRoot->GetComponent<Spawner>()->seenAt, Vector3(3, 4, 0));
  Ref<GameObject> underParent = Instantiate(original, Vector3(-2, 1, 0), &holder.transform());
  EXPECT_EQ(underParent->GetComponent<Spawner>()->seenAt, Vector3(-2, 1, 0));
  // The position passed in is a world position even with a parent: x = -2 under a holder at x = 10
  // gives local x = -12.
  EXPECT_EQ(underParent->transform().localPosition(), Vector3(-12, 1, 0));
}

TEST_F(ReentryInstantiate, ValueFieldsAreCopiedDeeplyWithTheirReferencesRemapped) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  GameObject& elsewhere = scene.CreateObject("Elsewhere");
  GameObject& original = scene.CreateObject("Machine");
  GameObject& part = scene.CreateObject("Part", &original.transform());
  // The payload nests maps two deep: outer holds inner under two keys, and inner holds a handle to
  // the part and a list with one object inside the copied tree and one outside it.
  auto inner = std::make_shared<ValueMap>();
  inner->Set("part", Value(RefTo(part)));
  inner->Set("others", Value(ObjectList{RefTo<Object>(part), RefTo<Object>(elsewhere)}));
  auto outer = std::make_shared<ValueMap>();
  outer->Set("inner", Value(inner));
  outer->Set("speed", Value(2.5));
  outer->Set("again", Value(inner));  // one map held twice stays one map
  Spawner& spawner = original.AddComponent<Spawner>();
  spawner.payload = Value(outer);

  Ref<GameObject> copy = Instantiate(original);
  const Value& copied = copy->GetComponent<Spawner>()->payload;
  ValueMapPtr copiedOuter = copied.ToMap();
  ASSERT_TRUE(copiedOuter);
  // A different pointer shows that the map itself was duplicated and not shared with the original.
  EXPECT_NE(copiedOuter, outer);
  EXPECT_EQ(copiedOuter->Find("speed")->ToDouble(), 2.5);
  ValueMapPtr copiedInner = copiedOuter->Find("inner")->ToMap();
  ASSERT_TRUE(copiedInner);
  EXPECT_NE(copiedInner, inner);
  // Both keys must lead to the same new map; copying each occurrence separately would split it in
  // two.
  EXPECT_EQ(copiedOuter->Find("again")->ToMap(), copiedInner);
  Transform* copiedPart = copy->transform().Find("Part");
  ASSERT_NE(copiedPart, nullptr);
  EXPECT_EQ(copiedInner->Find("part")->ToObject().get(), &copiedPart->gameObject());
  const auto& others = copiedInner->Find("others")->Get<ObjectList>();
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].get(), &copiedPart->gameObject());
  EXPECT_EQ(others[1].get(), &elsewhere);
  // The original's values are its own still.
  EXPECT_EQ(inner->Find("part")->ToObject().get(), &part);
  // Writing through the copy proves the separation: the original inner map must not gain the key.
  copiedInner->Set("speed", Value(9.0));
  EXPECT_FALSE(inner->Contains("speed"));
}

// A destroy asked while the old scene goes names an object of the surviving
// scene; it takes effect, and nothing is left marked but alive.
TEST_F(Reentry, ADestroyAskedDuringASceneSwapTakesEffect) {
  Runtime& rt = Runtime::Instance();
  rt.SetSceneFactory([](const std::string& name, int) {
    auto scene = std::make_unique<Scene>(name, 1);
    if (name == "Old") {
      auto& leaving = scene->CreateObject("Leaving").AddComponent<Hooked>("leaving");
      // Looks the object up by name when the hook runs, because this callback is installed before
      // KeptByDisable exists.
      leaving.disabled = [](Hooked&) { Destroy(FindGameObject("KeptByDisable")); };
    }
    return scene;
  });
  ASSERT_TRUE(rt.LoadSceneNow("Old"));
  // The persistent scene survives the swap, so these objects go away only because a destroy was
  // asked for.
  GameObject& byDisable = rt.persistentScene().CreateObject("KeptByDisable");
  byDisable.AddComponent<Hooked>("byDisable");
  GameObject& byEvent = rt.persistentScene().CreateObject("KeptByEvent");
  Ref<GameObject> disableRef = RefTo(byDisable), eventRef = RefTo(byEvent);
  // The handler captures a local handle by reference and is therefore unsubscribed before the test
  // ends.
  EventToken token = rt.SceneUnloading.Subscribe([&](Scene&) { Destroy(eventRef.get()); });
  // No frame or flush follows, so the load itself has to carry out both destroys.
  ASSERT_TRUE(rt.LoadSceneNow("New"));
  rt.SceneUnloading.Unsubscribe(token);
  EXPECT_FALSE(disableRef);
  EXPECT_FALSE(eventRef);
  EXPECT_THAT(engine::testing::Calls("byDisable.OnDestroyed"), ElementsAre("byDisable.OnDestroyed"));
  EXPECT_EQ(rt.persistentScene().objectCount(), 0u);
}

TEST_F(Reentry, AChildMovedOutOfAParentBeingDestroyedIsStillDestroyedWhenAsked) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent.transform());
  GameObject& other = scene.CreateObject("Other");
  Hooked& hook = other.AddComponent<Hooked>("other");
  Ref<GameObject> childRef = RefTo(child), parentRef = RefTo(parent);
  // The child waits for its parent, which goes later in the same round;
  // before it does, a hook moves the child out.
  hook.disabled = [&](Hooked&) { childRef->transform().SetParent(nullptr, false); };
  // The order matters: the child is asked for first, and Other comes before the parent so that its
  // hook still finds the child attached.
  Destroy(&child);
  Destroy(&other);
  Destroy(&parent);
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // One frame is enough for all three, with nothing left for a later round.
  EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
