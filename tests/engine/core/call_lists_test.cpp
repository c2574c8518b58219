// The frame reaches each behaviour only through the passes it has work in
// (a hook of its own, a start to come, routines or timed calls). These
// cases change that work in the middle of a pass and check that every call
// still comes when it came when each pass walked every behaviour.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "recorder.hpp"

using namespace engine;
using engine::testing::Journal;
using engine::testing::Recorder;
using ::testing::ElementsAre;

namespace {

class CallLists : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Journal().clear();
  }
  void TearDown() override {
    Runtime::Reset();
    Journal().clear();
  }
  static void Frame() { Runtime::Instance().Frame(1.0 / 60); }
  // The journal without the physics steps, which come on some frames only.
  static std::vector<std::string> Seen() {
    std::vector<std::string> out;
    for (const auto& e : Journal())
      if (e.find("OnPhysicsStep") == std::string::npos) out.push_back(e);
    return out;
  }
};

// Has no per-frame hook of its own: the passes soon stop reaching it.
class Quiet : public Behaviour {};

// Runs `act` in its OnFrame, once.
class Actor : public Recorder {
 public:
  explicit Actor(std::string id) : Recorder(std::move(id)) {}
  std::function<void()> act;
  void OnFrame() override {
    Recorder::OnFrame();
    if (auto a = std::move(act)) a();
  }
};

Routine NoteAfterNoWait(const char* what) {
  co_await WaitSeconds(0);
  engine::testing::Journal().push_back(what);
}

TEST_F(CallLists, ChangesMadeByAnEarlierBehaviourInAPassAreSeenLaterInThatPass) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  auto& first = scene.CreateObject("First").AddComponent<Actor>("first");
  for (int i = 0; i < 3; ++i) scene.CreateObject("Quiet").AddComponent<Quiet>();
  auto& off = scene.CreateObject("Off").AddComponent<Recorder>("off");
  auto& on = scene.CreateObject("On").AddComponent<Recorder>("on");
  auto& doomed = scene.CreateObject("Doomed").AddComponent<Recorder>("doomed");
  for (int i = 0; i < 3; ++i) Frame();  // every pass has settled on who it reaches
  on.SetEnabled(false);
  Frame();

  Journal().clear();
  GameObject* made = nullptr;
  first.act = [&] {
    off.SetEnabled(false);
    on.SetEnabled(true);
    Destroy(&doomed.gameObject());
    made = &Runtime::Instance().activeScene().CreateObject("Made");
    made->AddComponent<Recorder>("made");
  };
  Frame();
  EXPECT_THAT(Seen(), ElementsAre("first.OnFrame", "off.OnDisabled", "on.OnEnabled", "made.OnCreated",
                                   "made.OnEnabled", "on.OnFrame", "doomed.OnFrame", "first.OnLateFrame",
                                   "on.OnLateFrame", "doomed.OnLateFrame", "doomed.OnDisabled", "doomed.OnDestroyed"))
      << "one switched off is skipped at once, one switched on is called in its turn, one asked to go still "
         "has the rest of its frame, and one made during the pass waits for the next";

  Journal().clear();
  Frame();
  EXPECT_THAT(Seen(), ElementsAre("made.OnStarted", "first.OnFrame", "on.OnFrame", "made.OnFrame",
                                   "first.OnLateFrame", "on.OnLateFrame", "made.OnLateFrame"));
}

// A routine of the first behaviour hands work to quiet behaviours before and
// after it: the one after it resumes in the same pass, the one before it in
// the next frame's.
TEST_F(CallLists, WorkHandedOutDuringTheRoutinePassReachesLaterBehavioursInThatPass) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  auto& before = scene.CreateObject("Before").AddComponent<Quiet>();
  auto& giver = scene.CreateObject("Giver").AddComponent<Quiet>();
  auto& after = scene.CreateObject("After").AddComponent<Quiet>();
  for (int i = 0; i < 3; ++i) Frame();

  giver.StartRoutine([](Behaviour& b, Behaviour& a) -> Routine {
    co_await WaitSeconds(0);
    engine::testing::Journal().push_back("giver");
    a.StartRoutine(NoteAfterNoWait("after"));
    b.StartRoutine(NoteAfterNoWait("before"));
  }(before, after));
  Journal().clear();
  Frame();
  EXPECT_THAT(Journal(), ElementsAre("giver", "after"));
  Journal().clear();
  Frame();
  EXPECT_THAT(Journal(), ElementsAre("before"));
  Journal().clear();
  Frame();
  EXPECT_TRUE(Journal().empty()) << "finished routines leave nothing behind";
}

TEST_F(CallLists, ABehaviourStartedLateOrWakingAfterBeingQuietIsReachedAgain) {
  Scene& scene = Runtime::Instance().NewEmptyScene();
  GameObject& sleeper = scene.CreateObject("Sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Recorder>("sleeper");
  auto& quiet = scene.CreateObject("Quiet").AddComponent<Quiet>();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(Seen().empty());

  sleeper.SetActive(true);
  quiet.StartRoutine(NoteAfterNoWait("quiet"));
  Journal().clear();
  Frame();
  EXPECT_THAT(Seen(), ElementsAre("sleeper.OnStarted", "sleeper.OnFrame", "quiet", "sleeper.OnLateFrame"));
}

}  // namespace
