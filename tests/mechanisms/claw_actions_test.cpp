// The claw's actions: grabbing a crate and a character over the three
// zones, dropping and releasing at a stop, the cycles with their spawns,
// the limit zone, refusals, the wiggle, and the grip at a restore.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "characters/states/state_kinds.hpp"
#include "claw_scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/command_parameter.hpp"
#include "mechanisms/commands/auto_command_controller.hpp"
#include "mechanisms/machines/crates/crate_controller.hpp"
#include "mechanisms/triggers/trigger_acessor.hpp"

namespace mechanisms_test {
namespace {

namespace CS = Assets::Scripts::Model::Characters::CharacterStates;

// Drives a claw in a loaded scene through the packages it accepts, then checks what it holds,
// where the trolley stands and when the callback runs. A typical test sends an action, steps
// frames until `answered` reaches a total, and looks at the held object with its parent and
// collider. `answered` belongs to the fixture and keeps adding up within a test, so waits name the
// running total and loops set it back to 0. Actions that merely prepare a test are mostly sent
// without a callback, which keeps them out of that total. Frame counts assume 60 frames a second.
class ClawActionsTest : public ClawSceneTest {
 protected:
  // Moves the trolley through GoTo instead of an action, so `answered` stays untouched. Callers go
  // on without running a frame first, so the claw must already count as standing at the stop when
  // this returns.
  void PlaceAt(int stop) {
    float x = Claw().TrolleyX();
    Claw().GoTo(x, stop, true, 0);
  }
  // Searches the whole state stack, not just the current state, so a grabbed state with another
  // one over it still counts.
  static bool BeingGrabbed(const Character& c) {
    for (const auto& t : c.StackedStateTypes())
      if (CS::IsBeingGrabbed(t)) return true;
    return false;
  }
  static bool ColliderOn(engine::GameObject& g) { return g.GetComponent<engine::Collider>()->enabled(); }
};

// The plain crate stands under stop 1. While held it is a child of the claw's base with collider
// and gravity off, so it follows the claw instead of falling; the drop has to undo all three.
TEST_F(ClawActionsTest, TheClawGrabsACrateLiftsItCarriesItAndDropsItAtAStop) {
  ClawController& claw = Claw();
  PlaceAt(1);
  Send("Grab");
  EXPECT_TRUE(claw.isDroppingToGrab);
  EXPECT_EQ(Sounds("GarraAbre"), 1);
  UntilAnswered(1);
  ASSERT_EQ(answered, 1);
  EXPECT_FALSE(claw.GrabSequenceRunning());
  EXPECT_EQ(claw.Held(), &Crate());
  EXPECT_EQ(Crate().transform().parent(), &Base());
  EXPECT_FALSE(ColliderOn(Crate()));
  EXPECT_FALSE(Crate().GetComponent<engine::Rigidbody>()->useGravity());
  EXPECT_FLOAT_EQ(claw.BodyLength(), 0);
  EXPECT_GT(Crate().transform().position().y, 300) << "lifted with the body";
  EXPECT_EQ(Sounds("GarraFecha"), 1);

  Send("MovePrevious");
  UntilAnswered(2);
  EXPECT_NEAR(Crate().transform().position().x, 0, 1);
  // The crate is free as soon as Send returns. The answer comes later, after the fingers have
  // opened to 15 degrees.
  Send("DropObject");
  EXPECT_EQ(claw.Held(), nullptr);
  EXPECT_EQ(Crate().transform().parent(), nullptr);
  EXPECT_TRUE(ColliderOn(Crate()));
  EXPECT_TRUE(Crate().GetComponent<engine::Rigidbody>()->useGravity());
  UntilAnswered(3);
  EXPECT_EQ(answered, 3);
  EXPECT_NEAR(claw.FingerAngle(), 15, 1e-3);
  Frames(2 * kSecond);
  EXPECT_LT(Crate().transform().position().y, 30) << "it fell to the floor";
}

TEST_F(ClawActionsTest, TheGamesCrateIsGrabbedAndKeptThroughASpawnAndLetGoAgain) {
  engine::GameObject& crate = *Find("Caixa");
  PlaceAt(2);
  Send("Grab");
  UntilAnswered(1);
  ASSERT_EQ(Claw().Held(), &crate) << "a crate qualifies by what it is, whatever its tag";
  Send("Spawn", {}, false);
  EXPECT_EQ(Claw().Held(), &crate) << "a held crate is never thrown away for a copy";
  Send("DropObject");
  EXPECT_EQ(Claw().Held(), nullptr);
  EXPECT_TRUE(ColliderOn(crate));
  Frames(2 * kSecond);
  EXPECT_LT(crate.transform().position().y, 60);
}

TEST_F(ClawActionsTest, TheClawGrabsACharacterThatWaitsUnderItAndSetsItDown) {
  MakeCharacters();
  Character& tuxa = Get("Tuxa");
  MoveTo(tuxa, 0, 20);
  engine::Transform* home = tuxa.transform().parent();
  Send("Grab");
  for (int i = 0; i < 10 * kSecond && !BeingGrabbed(tuxa); ++i) Frames(1);
  ASSERT_TRUE(BeingGrabbed(tuxa)) << "it walked under the claw and waits";
  UntilAnswered(1);
  ASSERT_EQ(Claw().Held(), &tuxa.gameObject());
  EXPECT_FALSE(ColliderOn(tuxa.gameObject()));
  EXPECT_GT(tuxa.Position().y, 300);

  Send("DropObject");
  EXPECT_FALSE(BeingGrabbed(tuxa)) << "its state is reset";
  EXPECT_EQ(tuxa.transform().parent(), home);
  EXPECT_TRUE(ColliderOn(tuxa.gameObject()));
  EXPECT_FLOAT_EQ(tuxa.Z(), tuxa.RestingDepth());
}

TEST_F(ClawActionsTest, AGrabThatEndsWithoutTakingTheCharacterItSentUnderTheClawResetsIt) {
  MakeCharacters();
  Character& tuxa = Get("Tuxa");
  MoveTo(tuxa, 0, 20);
  // With this zone disabled the grab still runs to its end and answers, but takes nothing,
  // although the character was sent under the claw.
  Find("Claw/Move/Base/CorpoGarra/MembrosGarra")->GetComponent<TriggerAcessor>()->IsEnabled = false;
  Send("Grab");
  UntilAnswered(1);
  ASSERT_EQ(answered, 1);
  EXPECT_EQ(Claw().Held(), nullptr);
  EXPECT_FALSE(BeingGrabbed(tuxa));
  tuxa.HandleMoveRequest(engine::Vector3(-200, 20, 0));
  EXPECT_NE(tuxa.CurrentStateType(), std::type_index(typeid(void))) << "it takes requests again";
}

TEST_F(ClawActionsTest, ARestoreWhileHoldingACharacterLetsItGo) {
  MakeCharacters();
  Character& tuxa = Get("Tuxa");
  MoveTo(tuxa, 0, 20);
  // Saved before the grab, with the claw empty, so the restore has to let go of something the
  // checkpoint does not hold.
  Checkpoints().SetCheckpoint();
  Send("Grab");
  UntilAnswered(1);
  ASSERT_EQ(Claw().Held(), &tuxa.gameObject());
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(Claw().Held(), nullptr);
  EXPECT_NE(tuxa.transform().parent(), &Base());
  EXPECT_TRUE(ColliderOn(tuxa.gameObject()));
  EXPECT_FALSE(BeingGrabbed(tuxa));
}

TEST_F(ClawActionsTest, ARestoreDropsAWaitingDropAndAnswersIt) {
  Send("Spawn", {}, false);
  ASSERT_NE(Claw().Held(), nullptr);
  Checkpoints().SetCheckpoint();
  Send("MoveNext", {}, false);
  Send("DropObject");
  Frames(kSecond);
  EXPECT_EQ(answered, 0) << "it waits for the arrival";
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(answered, 1);
  // The trolley needs 2 s for the 200 units to stop 1. One second ran before the restore, so these
  // two take it past the arrival where the cancelled drop would have fired.
  Frames(2 * kSecond);
  EXPECT_NE(Claw().Held(), nullptr) << "nothing dropped at the arrival";
  EXPECT_EQ(answered, 1);
}

TEST_F(ClawActionsTest, DropObjectIsTestedAgainstTheStopTheTrolleyIsBoundFor) {
  Send("Spawn", {}, false);
  Send("MoveNext", {}, false);  // bound for stop 1
  const int errors = Sounds("Erro");
  const int opens = Sounds("GarraAbre");
  // An index that does not match is no error: it is answered inside Send, without the error sound,
  // and the claw keeps its object.
  Send("DropObject", {{"Index", engine::Value(2)}});
  EXPECT_EQ(answered, 1) << "not its stop: answered at once";
  EXPECT_EQ(Sounds("Erro"), errors);
  Send("DropObject", {{"Index", engine::Value(1)}});
  EXPECT_EQ(answered, 1) << "its stop: it waits for the arrival";
  EXPECT_NE(Claw().Held(), nullptr);
  UntilAnswered(2);
  EXPECT_EQ(Claw().Held(), nullptr);
  EXPECT_EQ(Claw().State(), 1);
  EXPECT_EQ(Sounds("GarraAbre"), opens + 1);
  // A second wait while one already waits is refused.
  Send("MoveNext", {}, false);
  Send("DropObject");
  // The drop sent just before is already waiting, so this release is the request that adds the one
  // error sound.
  Send("ReleaseClaw");
  EXPECT_EQ(Sounds("Erro"), errors + 1);
}

TEST_F(ClawActionsTest, ReleaseClawOpensLetsGoAndClosesAgain) {
  Send("Spawn", {}, false);
  engine::GameObject* copy = Claw().Held();
  ASSERT_NE(copy, nullptr);
  Send("ReleaseClaw");
  EXPECT_EQ(Claw().Held(), nullptr);
  // A fresh spawn is gripped at 10 degrees and open is 15, hence the 5 degrees. 5 / 60 s is 5
  // frames and 15 / 15 s is 60 frames, 65 together.
  const int frames = UntilAnswered(1);
  // 5 degrees open at 60 a second, then 15 back at 15 a second.
  EXPECT_NEAR(frames, 65, 3);
  EXPECT_NEAR(Claw().FingerAngle(), 0, 1e-3);
  EXPECT_EQ(Sounds("GarraFecha"), 1);
}

TEST_F(ClawActionsTest, EveryCycleTravelsJumpsAndSpawnsInItsOrder) {
  struct Case {
    const char* action;
    int start;
    std::vector<int> stops;  // every stop arrived at, in order
    int frames;              // until the answer
  };
  // Between the two ends of the rail the trolley jumps and takes no frames; between neighbours it
  // travels for 120. A wait of a tenth of a second adds 6. MoveNextCycle from stop 2 jumps to 0
  // and travels to 1: 6 + 120 = 126. MoveNextSimpleCycle from 1 travels to 2, jumps to 0 and
  // travels to 1: 6 + 240 = 246.
  const Case cases[] = {
      {"MoveNextCycle", 2, {0, 1}, 126},
      {"MoveNextCycle", 0, {1}, 126},
      {"MoveNextSimpleCycle", 1, {2, 0, 1}, 246},
      {"MovePreviousCycle", 0, {2, 1}, 126},
      {"MovePreviousSimpleCycle", 1, {0, 2, 1}, 246},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " from " + std::to_string(c.start));
    ClawController& claw = Claw();
    PlaceAt(c.start);
    answered = 0;
    std::vector<int> arrivals;
    auto token = claw.StateChanged().Subscribe([&](auto&, int s) { arrivals.push_back(s); });
    std::set<engine::GameObject*> spawned;
    // From the second case on, the claw still holds the previous case's object, which must not
    // count as spawned by this one.
    engine::GameObject* before = claw.Held();
    Send(c.action);
    int frames = 0;
    while (answered == 0 && frames < 10 * kSecond) {
      // Looked at before the frame runs, so an object spawned inside Send is seen too. The set
      // keeps addresses, so one held for many frames counts once.
      if (engine::GameObject* held = claw.Held(); held && held != before) spawned.insert(held);
      Frames(1);
      ++frames;
    }
    claw.StateChanged().Unsubscribe(token);
    EXPECT_EQ(arrivals, c.stops);
    EXPECT_NEAR(frames, c.frames, 3);
    EXPECT_EQ(spawned.size(), 1u) << "one object spawned";
    EXPECT_EQ(claw.State(), 1);
  }
}

TEST_F(ClawActionsTest, ACycleSpawnsAtOnceAndWaitsATenthBeforeItTravels) {
  Send("MoveNextCycle");
  EXPECT_NE(Claw().Held(), nullptr);
  EXPECT_NEAR(Claw().FingerAngle(), 10, 1e-3) << "a fresh spawn's grip";
  // The wait of 0.1 s is 6 frames: after 5 the trolley still stands at 0, after 8 it must have
  // left.
  Frames(5);
  EXPECT_FLOAT_EQ(TrolleyX(), 0);
  Frames(3);
  EXPECT_GT(TrolleyX(), 0);
}

TEST_F(ClawActionsTest, AWaitingDropFiresOnlyAtTheCyclesLastStop) {
  PlaceAt(1);
  Send("MoveNextSimpleCycle", {}, false);
  Send("DropObject");
  // The cycle takes about 246 frames. After these 230 the trolley has passed stops 2 and 0 and is
  // on its last leg to stop 1.
  Frames(4 * kSecond - 10);
  EXPECT_EQ(answered, 0) << "not at stop 2, not at stop 0";
  EXPECT_NE(Claw().Held(), nullptr);
  UntilAnswered(1);
  EXPECT_EQ(Claw().State(), 1);
  EXPECT_EQ(Claw().Held(), nullptr);
}

TEST_F(ClawActionsTest, DropAndCycleLetsGoThenTakesTheSimpleCycle) {
  Send("Spawn", {}, false);
  engine::GameObject* first = Claw().Held();
  Send("DropAndCycle");
  EXPECT_EQ(Claw().Held(), nullptr);
  UntilAnswered(1);
  EXPECT_EQ(Claw().State(), 1);
  EXPECT_NE(Claw().Held(), nullptr);
  EXPECT_NE(Claw().Held(), first);
}

TEST_F(ClawActionsTest, RandomSpawnsEmptyTheShuffledBagBeforeRefillingIt) {
  ClawController& claw = Claw();
  claw.RandomSpawn = true;
  for (int round = 0; round < 2; ++round) {
    // A multiset ignores the order of the draw but keeps repeats: drawing 30, 20, 30 would give
    // {20, 30, 30} and fail.
    std::multiset<float> sizes;
    for (int i = 0; i < 3; ++i) {
      claw.SpawnObject();
      sizes.insert(HeldSize());
      Frames(1);
    }
    EXPECT_EQ(sizes, (std::multiset<float>{20, 30, 40})) << "round " << round;
  }
  // A spawned copy lives at the scene root's side of the claw, not under the
  // hidden templates.
  EXPECT_TRUE(claw.Held()->activeInHierarchy());
  EXPECT_EQ(claw.Held()->name(), "ClawObject");
}

TEST_F(ClawActionsTest, ASpawnNeverThrowsAwayAHeldCharacterOrCrate) {
  MakeCharacters();
  for (engine::GameObject* held : {&Crate(), &Get("Druv").gameObject()}) {
    SCOPED_TRACE(held->name());
    Claw().GrabObject(*held);
    Send("Spawn", {}, false);
    Frames(1);
    EXPECT_EQ(Claw().Held(), held);
    Claw().ReleaseObject();
  }
}

TEST_F(ClawActionsTest, WhatTheClawLiftsNoBeltPushesOn) {
  auto& crate = *Find("Caixa")->GetComponent<CrateController>();
  crate.OnForceChanged(25);  // as a belt under it would
  Claw().GrabObject(crate.gameObject());
  EXPECT_EQ(crate.force, 0);
  Claw().ReleaseObject();

  MakeCharacters();
  Character& tuxa = Get("Tuxa");
  StandInBelt& belt = Create("Belt").AddComponent<StandInBelt>();
  belt.force = 40;
  tuxa.RegisterForceApplier(belt);
  ASSERT_EQ(tuxa.ForceApplied, 40);
  Claw().GrabObject(tuxa.gameObject());
  EXPECT_EQ(tuxa.ForceApplied, 0);
  EXPECT_EQ(tuxa.ForceApplierCount(), 0u);
  // The belt changes its force after the grab. The character is no longer registered with it, so
  // the new 55 must not reach it.
  belt.Set(55);
  EXPECT_EQ(tuxa.ForceApplied, 0);
}

TEST_F(ClawActionsTest, ALooseClawObjectUnderTheClawBlocksDropsUntilItIsGone) {
  Send("Spawn", {}, false);
  Send("DropObject", {}, false);
  Frames(2 * kSecond);
  ASSERT_EQ(Claw().ObjectsInsideLimit(), 0) << "the one just let go does not count";
  Send("Spawn", {}, false);
  // Holding a new copy ends the exemption of the one last let go, so the same object on the floor
  // now counts.
  Frames(2);
  ASSERT_EQ(Claw().ObjectsInsideLimit(), 1);
  const int errors = Sounds("Erro");
  Send("DropObject");
  Send("Grab");
  EXPECT_EQ(Sounds("Erro"), errors + 2);
  // Both refusals are sent in the same frame and wait side by side, so the pair takes 24 frames,
  // not 48.
  const int frames = UntilAnswered(2);
  EXPECT_NEAR(frames, 24, 2) << "refusals answer after 0.4 s";
  EXPECT_NE(Claw().Held(), nullptr);

  // Swallowed or destroyed inside the zone: no exit comes, but it no longer
  // counts.
  for (engine::GameObject* g : engine::Runtime::Instance().activeScene().roots())
    if (g->name() == "ClawObject" && g != Claw().Held()) engine::Destroy(g);
  Frames(1);
  EXPECT_EQ(Claw().ObjectsInsideLimit(), 0);
  Send("DropObject");
  EXPECT_EQ(Claw().Held(), nullptr);
}

TEST_F(ClawActionsTest, MovesCyclesAndGrabsAreRefusedWhileTheClawIsGrabbing) {
  Send("Grab", {}, false);
  Frames(kSecond);
  // The grab has to outlast this loop: one second before it and seven actions of 25 frames each,
  // 60 + 175 = 235 frames. More actions here make that longer.
  for (const char* action : {"MoveNext", "MovePreviousCycle", "Grab", "DropObject", "ReleaseClaw", "DropAndCycle", "Spawn"}) {
    SCOPED_TRACE(action);
    answered = 0;
    const int errors = Sounds("Erro");
    Send(action);
    EXPECT_EQ(Sounds("Erro"), errors + 1);
    EXPECT_EQ(answered, 0);
    Frames(25);
    EXPECT_EQ(answered, 1);
    EXPECT_FLOAT_EQ(TrolleyX(), 0);
  }
  // And "Grab" while the trolley travels.
  UntilAnswered(100, 12 * kSecond);
  // The wait above asks for 100 answers that nothing will send, so it simply runs to its limit of
  // 12 s and gives the grab time to end.
  ASSERT_FALSE(Claw().GrabSequenceRunning());
  Send("MoveNext", {}, false);
  answered = 0;
  Send("Grab");
  Frames(25);
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(Claw().GrabSequenceRunning());
}

TEST_F(ClawActionsTest, TheWiggleTheDefaultBobAndNone) {
  struct Case {
    const char* name;
    std::optional<engine::Value> action;  // none: no "Action" key
    int frames;
    bool bobs;
  };
  const Case cases[] = {
      {"no action", std::nullopt, 90, false},
      {"an unknown action", engine::Value("Dance"), 102, true},
      {"an action that is not a text", engine::Value(3), 102, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answered = 0;
    auto package = std::make_shared<engine::ValueMap>();
    if (c.action) package->Set("Action", *c.action);
    package->Set("@onComplete", engine::Value(engine::Callback::Make([this](const engine::Value&) { ++answered; })));
    SendPackage(package);
    // The greatest depth is kept frame by frame, because a bob goes down and comes back and a
    // single reading could miss it.
    float deepest = 0;
    int frames = 0;
    while (answered == 0 && frames < 5 * kSecond) {
      Frames(1);
      ++frames;
      deepest = std::max(deepest, Claw().BodyLength());
    }
    EXPECT_NEAR(frames, c.frames, 3);
    EXPECT_NEAR(deepest, c.bobs ? 100.0f : 0.0f, 1);
    EXPECT_NEAR(Claw().FingerAngle(), 0, 1e-3);
  }
  const int sounds = static_cast<int>(engine::AudioPlayer::Get().played().size());
  Send("None", {}, false);
  Frames(kSecond);
  EXPECT_EQ(static_cast<int>(engine::AudioPlayer::Get().played().size()), sounds);
  // Answered inside Send: the last case left the counter at 1 and this adds the second.
  Send("None");
  EXPECT_EQ(answered, 2);
}

// The claw ignores a null command, so a timer drives its round with a
// package of its own: the cycle runs by itself, round after round.
TEST_F(ClawActionsTest, ATimerWithAnActionRunsTheCycleOnItsOwn) {
  ClawController& claw = Claw();
  claw.RandomSpawn = true;
  PlaceAt(1);
  std::vector<int> arrivals;
  auto token = claw.StateChanged().Subscribe([&](auto&, int s) { arrivals.push_back(s); });
  auto timer = std::make_shared<AutoCommandController>();
  // Target, interval and parameters are set before Attach, because the timer gathers its targets
  // and starts its count when it is attached.
  timer->Target = engine::RefTo(claw.transform());
  timer->ExecutionInterval = 5;
  Assets::Scripts::Core::CommandParameter action;
  action.Key = "Action";
  action.StringValue = "MoveNextSimpleCycle";
  timer->CommandParameters = {action};
  Create("Timer").Attach(timer);

  std::set<engine::GameObject*> spawned;
  for (int frame = 0; frame < 15 * kSecond; ++frame) {  // firings at 5 s and 10 s, a round takes 4.1 s
    Frames(1);
    if (engine::GameObject* held = claw.Held()) spawned.insert(held);
  }
  claw.StateChanged().Unsubscribe(token);
  // A round takes 4.1 s, so the first runs from 5 s to 9.1 s and the second from 10 s to 14.1 s,
  // both done within the 15 s.
  EXPECT_EQ(arrivals, (std::vector<int>{2, 0, 1, 2, 0, 1})) << "two rounds, one per firing";
  EXPECT_EQ(spawned.size(), 2u) << "a new object taken each round";
  EXPECT_EQ(timer->CreateCommandPackage()->Find("Action")->Get<std::string>(), "MoveNextSimpleCycle");
}

}  // namespace
}  // namespace mechanisms_test
