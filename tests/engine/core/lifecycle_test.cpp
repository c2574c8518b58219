/*
 * Pins down when the engine calls a behaviour's hooks, from scene load through frames, activation,
 * destruction, pausing and quitting. Most tests attach a Recorder, perform one action on the
 * Runtime or an object, and compare the shared journal with the expected calls in order. The
 * fixture resets the runtime and empties the journal, and tests clear it again when their setup
 * has already caused calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "recorder.hpp"

using namespace engine;
using engine::testing::Calls;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Journal().clear();
  }
  void TearDown() override { Runtime::Reset(); }
};

// A scene built while not live, then activated: what a scene file load does.
std::unique_ptr<Scene> TwoObjectScene() {
  auto scene = std::make_unique<Scene>("Two", 1);
  auto& a = scene->CreateObject("A");
  a.AddComponent<Recorder>("a");
  auto& b = scene->CreateObject("B");
  b.AddComponent<Recorder>("b");
  return scene;
}

TEST_F(Lifecycle, SceneLoadCreatesEveryoneBeforeAnyoneStarts) {
  Runtime& rt = Runtime::Instance();
  rt.SetSceneFactory([](const std::string&, int) { return TwoObjectScene(); });
  ASSERT_TRUE(rt.LoadSceneNow("Two"));
  // Creating and enabling alternate per object during the load, while OnStarted is held back until
  // the first frame.
  EXPECT_THAT(Journal(), ElementsAre("a.OnCreated", "a.OnEnabled", "b.OnCreated", "b.OnEnabled"));
  Journal().clear();
  rt.Frame(1.0 / 60);
  // Within a frame each phase finishes for both objects before the next begins, so b has started
  // before a gets its first OnFrame.
  EXPECT_THAT(Journal(), ElementsAre("a.OnStarted", "b.OnStarted", "a.OnFrame", "b.OnFrame", "a.OnLateFrame",
                                     "b.OnLateFrame"));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedInsideSetActive) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& g = scene.CreateObject("Late");
  g.SetActive(false);
  auto& r = g.AddComponent<Recorder>("late");
  // Adding a component to an inactive object runs no hook, not even OnCreated.
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(r.created());
  g.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("late.OnCreated", "late.OnEnabled"));
  Journal().clear();
  // The second deactivation brings only OnDisabled; the component stays created.
  g.SetActive(false);
  EXPECT_THAT(Journal(), ElementsAre("late.OnDisabled"));
}

TEST_F(Lifecycle, EnabledFlagAndHierarchyDriveEnableCalls) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& parent = scene.CreateObject("P");
  auto& child = scene.CreateObject("C", &parent.transform());
  auto& r = child.AddComponent<Recorder>("c");
  // The scene is live, so AddComponent has already journalled OnCreated and OnEnabled.
  Journal().clear();
  r.SetEnabled(false);
  // The component is already disabled by its own flag, so losing the active parent must not report
  // OnDisabled again.
  parent.SetActive(false);
  r.SetEnabled(true);  // still inactive through the parent: nothing
  EXPECT_THAT(Journal(), ElementsAre("c.OnDisabled"));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // Only now are both conditions met, the component's flag and an active hierarchy, so OnEnabled
  // comes once.
  parent.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("c.OnDisabled", "c.OnEnabled"));
}

TEST_F(Lifecycle, DestroyIsDeferredTakesTheSubtreeAndIsSafeTwice) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& parent = scene.CreateObject("P");
  parent.AddComponent<Recorder>("p");
  auto& child = scene.CreateObject("C", &parent.transform());
  child.AddComponent<Recorder>("c");
  Ref<GameObject> p = RefTo(parent), c = RefTo(child);
  Journal().clear();
  Destroy(&parent);
  // A repeated request for the same object must still lead to a single OnDestroyed.
  Destroy(&parent);
  EXPECT_TRUE(p);  // still there until the end of the frame
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_TRUE(p == nullptr);
  EXPECT_THAT(Calls("p.OnDestroyed"), ElementsAre("p.OnDestroyed"));
  EXPECT_THAT(Calls("c.OnDestroyed"), ElementsAre("c.OnDestroyed"));
  // Destroying the parent removed the child too, though only the parent was asked for.
  EXPECT_EQ(scene.objectCount(), 0u);
  Destroy(p);  // a dead handle is harmless
}

TEST_F(Lifecycle, InstantiateCreatesActiveCopiesBeforeReturning) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& original = scene.CreateObject("Box");
  original.AddComponent<Recorder>("box");
  auto& inactiveChild = scene.CreateObject("Hidden", &original.transform());
  inactiveChild.SetActive(false);
  inactiveChild.AddComponent<Recorder>("hidden");
  Journal().clear();
  Ref<GameObject> copy = Instantiate(original);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Box(Clone)");
  // Recorder has no registered type, so it cannot be copied: the copy is
  // only the objects here. The registered case is in instantiate_test.
  EXPECT_EQ(copy->transform().childCount(), 1);
  // The copied child keeps its own inactive flag although the copy's root is active.
  EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().activeSelf());
}

class Thrower : public Behaviour {
 public:
  void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AnExceptionIsLoggedWithTypeAndPathAndTheFrameGoesOn) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  auto& root = scene.CreateObject("Root");
  auto& g = scene.CreateObject("Bad", &root.transform());
  g.AddComponent<Thrower>();
  auto& ok = scene.CreateObject("Good");
  ok.AddComponent<Recorder>("good");
  // Must exist before the frame runs, or the logged exception would not be captured.
  log::Capture capture;
  Journal().clear();
  Runtime::Instance().Frame(1.0 / 60);
  // The message gives the hook, the object's path from its root and the exception's text.
  EXPECT_TRUE(capture.Contains("OnFrame on 'Root/Bad': boom"));
  // Good was created after Bad, and the exception thrown in Bad must not cost it its OnFrame.
  EXPECT_THAT(Calls("good.OnFrame"), ElementsAre("good.OnFrame"));
}

TEST_F(Lifecycle, PauseAndQuitReachEveryBehaviour) {
  auto& scene = Runtime::Instance().NewEmptyScene();
  scene.CreateObject("A").AddComponent<Recorder>("a");
  Journal().clear();
  Runtime::Instance().SetPaused(true);
  Runtime::Instance().SetPaused(false);
  Runtime::Instance().Quit();
  // The hooks run inside SetPaused and Quit themselves, as no frame is run here. Quit also leaves
  // a request flag that can be read afterwards.
  EXPECT_THAT(Journal(), ElementsAre("a.OnPause(true)", "a.OnPause(false)", "a.OnQuit"));
  EXPECT_TRUE(Runtime::Instance().quitRequested());
}

}  // namespace
