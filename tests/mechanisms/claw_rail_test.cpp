// The claw's layout, rail and motion primitives: start-up, travel between
// stops, replaced rail motions, the finger and body poses, and the rail at
// a restore.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "claw_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "mechanisms/triggers/trigger_acessor.hpp"

namespace mechanisms_test {
namespace {

// Checks the claw's movement at two levels: actions sent as packages, which move the trolley and
// answer on arrival, and direct calls that pose the fingers and the body. `State` keeps the stop
// last arrived at while `isMoovingToStop` tells that a travel is under way, and several tests rest
// on the two being separate. The restore tests save a checkpoint, move on, load it and compare the
// trolley's place with the reported stop.
constexpr float kNow = std::numeric_limits<float>::quiet_NaN();

class ClawRailTest : public ClawSceneTest {};

TEST_F(ClawRailTest, TheClawStartsAtItsStopWithItsBodyUpAndItsTemplatesHidden) {
  ClawController& claw = Claw();
  ASSERT_EQ(claw.StopCount(), 3);
  EXPECT_EQ(claw.stops[1]->gameObject().name(), "Parada1");
  EXPECT_EQ(claw.objects.size(), 3u);
  EXPECT_EQ(claw.State(), 0);
  EXPECT_EQ(claw.currentStopIndex, 0);
  EXPECT_FLOAT_EQ(TrolleyX(), 0);
  EXPECT_FLOAT_EQ(claw.BodyLength(), 0);
  EXPECT_FALSE(Find("Claw/Templates")->activeInHierarchy());
  EXPECT_FALSE(claw.isMoovingToStop);
}

TEST_F(ClawRailTest, AnInitialStopOutsideTheRailIsReportedAndTheNearestStopTaken) {
  for (int asked : {7, -2}) {
    SCOPED_TRACE(asked);
    // The copy is made under an inactive parent so that it does not start up yet. InitialStop can
    // then be changed, and the log capture opened, before SetActive starts the claw.
    engine::GameObject& off = Create("Off" + std::to_string(asked));
    off.SetActive(false);
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*Find("Claw"), &off.transform());
    copy->GetComponent<ClawController>()->InitialStop = asked;
    engine::log::Capture log;
    off.SetActive(true);
    ClawController& claw = *copy->GetComponent<ClawController>();
    EXPECT_TRUE(log.Contains("InitialStop"));
    const int expected = asked > 0 ? 2 : 0;
    EXPECT_EQ(claw.State(), expected);
    EXPECT_FLOAT_EQ(claw.TrolleyX(), expected * 200.0f);
  }
}

TEST_F(ClawRailTest, MoveNextTravelsAtItsSpeedAndAnswersOnArrival) {
  ClawController& claw = Claw();
  Send("MoveNext");
  EXPECT_EQ(Sounds("Esteira"), 1);
  EXPECT_TRUE(claw.isMoovingToStop);
  Frames(kSecond);
  EXPECT_NEAR(TrolleyX(), 100, 2);
  EXPECT_EQ(claw.State(), 0) << "the stop left, until the arrival";
  EXPECT_EQ(answered, 0);
  Frames(kSecond + 2);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(claw.State(), 1);
  EXPECT_FLOAT_EQ(TrolleyX(), 200);
  EXPECT_FALSE(claw.isMoovingToStop);
  EXPECT_EQ(Sounds("EsteiraFadeOut"), 1);

  Send("MovePrevious");
  UntilAnswered(2);
  EXPECT_EQ(claw.State(), 0);
  Send("MovePrevious");  // wraps round to the last stop
  UntilAnswered(3);
  EXPECT_EQ(claw.State(), 2);
  EXPECT_FLOAT_EQ(TrolleyX(), 400);
}

TEST_F(ClawRailTest, ANewRailMotionAnswersTheOneItReplacesAndTheTwoNeverFight) {
  ClawController& claw = Claw();
  int first = 0;
  // Built by hand with a counter of its own, because Send would add this answer to `answered`
  // together with that of the second move.
  auto package = std::make_shared<engine::ValueMap>();
  package->Set("Action", engine::Value("MoveNext"));
  package->Set("@onComplete", engine::Value(engine::Callback::Make([&](const engine::Value&) { ++first; })));
  SendPackage(package);
  Frames(kSecond / 2);
  const float x = TrolleyX();
  ASSERT_GT(x, 20);
  // The trolley is already near x 50, but the state stays 0 until an arrival, so "previous" is
  // counted from stop 0 and wraps to stop 2.
  Send("MovePrevious");  // from stop 0 backwards: stop 2
  EXPECT_EQ(first, 1);
  float previous = TrolleyX();
  // Stop 2 at 400 lies ahead, so the trolley never has to turn back. A leftover tween towards stop
  // 1 would pull it back once it had passed 200.
  bool monotonic = true;
  for (int i = 0; i < 5 * kSecond && answered == 0; ++i) {
    Frames(1);
    monotonic = monotonic && TrolleyX() >= previous - 1e-3f;
    previous = TrolleyX();
  }
  EXPECT_TRUE(monotonic) << "one tween moves the trolley";
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(claw.State(), 2);
}

TEST_F(ClawRailTest, TheFingersAndTheBodyTakeTheirPoses) {
  ClawController& claw = Claw();
  for (float r : {15.0f, -15.0f, 10.0f, 0.0f}) {
    SCOPED_TRACE(r);
    float start = claw.FingerAngle();
    // A NaN speed means the pose is taken at once: the returned duration is 0 and no frame is
    // needed. `start` is passed by reference and comes back holding the new angle.
    EXPECT_DOUBLE_EQ(claw.RotateClaw(start, r, 0, kNow), 0.0);
    EXPECT_FLOAT_EQ(start, r);
    auto z = [](const char* path) { return Find(std::string("Claw/Move/Base/CorpoGarra/MembrosGarra/") + path)->transform().localEulerAngles().z; };
    // The two sides mirror each other around 180 degrees, and the back fingers turn two thirds as
    // far. For r = 15 the front ones stand at 195 and 165, the back ones at 190 and 170.
    EXPECT_NEAR(z("GarraDireita/Frente"), 180 + r, 1e-3);
    EXPECT_NEAR(z("GarraEsquerda/Frente"), 180 - r, 1e-3);
    EXPECT_NEAR(z("GarraDireita/Fundo"), 180 + 0.66667f * r, 1e-3);
    EXPECT_NEAR(z("GarraEsquerda/Fundo"), 180 - 0.66667f * r, 1e-3);
    EXPECT_NEAR(claw.FingerAngle(), r, 1e-3);
  }
  // Timed by speed: 30 degrees at 60 a second end half a second after the delay.
  float angle = -15;
  EXPECT_DOUBLE_EQ(claw.RotateClaw(angle, 15, 1.0, 60), 1.5);

  float length = 0;
  bool done = false;
  // 150 units at 100 a second give 1.5 s. `length` already holds the target when the call returns,
  // while the body itself gets there over the following frames.
  EXPECT_DOUBLE_EQ(claw.MoveClawBody(length, 150, 0, 100, nullptr, [&] { done = true; }), 1.5);
  EXPECT_FLOAT_EQ(length, 150);
  Frames(kSecond * 3 / 2 + 2);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(claw.BodyLength(), 150);
  EXPECT_FLOAT_EQ(Base().localPosition().y, -150);
  EXPECT_FLOAT_EQ(Find("Claw/Move/Corrente")->GetComponent<engine::Sprite>()->dimensions().y, 150);
  claw.RetractClawInstant();
  EXPECT_FLOAT_EQ(claw.BodyLength(), 0);
}

TEST_F(ClawRailTest, ARestoreAtRestPutsTheTrolleyBackAtOnceWithoutAnnouncingIt) {
  ClawController& claw = Claw();
  Checkpoints().SetCheckpoint();
  Send("MoveNext");
  UntilAnswered(1);
  ASSERT_EQ(claw.State(), 1);
  std::vector<int> changed, loaded;
  auto t1 = claw.StateChanged().Subscribe([&](auto&, int s) { changed.push_back(s); });
  auto t2 = claw.StateLoaded().Subscribe([&](auto&, int s) { loaded.push_back(s); });
  // With the trolley at rest, the restore moves it within this call and reports through
  // StateLoaded, leaving StateChanged silent.
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_FLOAT_EQ(TrolleyX(), 0);
  EXPECT_EQ(claw.State(), 0);
  EXPECT_EQ(claw.currentStopIndex, 0);
  EXPECT_EQ(loaded, std::vector<int>{0});
  EXPECT_TRUE(changed.empty());
  claw.StateChanged().Unsubscribe(t1);
  claw.StateLoaded().Unsubscribe(t2);
}

TEST_F(ClawRailTest, ARestoreMidTravelLetsTheTravelFinishAndAnswer) {
  ClawController& claw = Claw();
  Checkpoints().SetCheckpoint();
  Send("MoveNext");
  Frames(kSecond);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(claw.State(), 0);
  EXPECT_TRUE(claw.isMoovingToStop);
  const float x = TrolleyX();
  EXPECT_GT(x, 50) << "no jump back while the trolley travels";
  UntilAnswered(1);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(claw.State(), 1) << "the last arrival decides the stop";
  EXPECT_FALSE(claw.isMoovingToStop);
}

TEST_F(ClawRailTest, AfterAnIgnoreCheckpointCommandTheSavedStopIsTheInitialOne) {
  ClawController& claw = Claw();
  Send("MoveNext", {{"@ignoreCheckpoint", engine::Value("true")}});
  UntilAnswered(1);
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(claw.cpStop, 0);
  EXPECT_EQ(claw.CheckpointState(), 0);
  // An ordinary move on to stop 2. The restore then leads to stop 0, not to stop 1 where the
  // checkpoint was taken, because the move before it was marked to be ignored.
  Send("MoveNext");
  UntilAnswered(2);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(claw.State(), 0);
  EXPECT_FLOAT_EQ(TrolleyX(), 0);
}

}  // namespace
}  // namespace mechanisms_test

namespace mechanisms_test {
namespace {

TEST_F(ClawRailTest, ARemovedClawLeavesItsZonesOtherListenersAlone) {
  auto* zone = Find("Claw/Move/Base/CorpoGarra/CorpoGarraSprite")->GetComponent<TriggerAcessor>();
  int heard = 0;
  auto enter = zone->TriggerEnter.Subscribe([&](TriggerAcessor&, engine::Collider&) { ++heard; });
  auto exit = zone->TriggerExit.Subscribe([&](TriggerAcessor&, engine::Collider&) { ++heard; });
  // Destroys the controller component, not its object, so the zone stays and can still be invoked.
  // The claw must take away its own handlers and no others.
  engine::Destroy(&Claw());
  Frames(1);
  auto& other = *Crate().GetComponent<engine::Collider>();
  zone->TriggerEnter.Invoke(*zone, other);
  zone->TriggerExit.Invoke(*zone, other);
  EXPECT_EQ(heard, 2);
  zone->TriggerEnter.Unsubscribe(enter);
  zone->TriggerExit.Unsubscribe(exit);
}

}  // namespace
}  // namespace mechanisms_test
