// Water jets: the falling jet a switch turns on and off, the jet elevator
// that lifts a manhole cover between stops, and the gated jet elevator
// that shuts down under its gate.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/tiled_sprite.hpp"
#include "mechanisms/water/gate_gush_elevator_controler.hpp"
#include "mechanisms/water/gush_controller.hpp"
#include "mechanisms/water/gush_elevator_controler.hpp"
#include "mechanisms/water/water_parts.hpp"
#include "water_scene.hpp"

namespace mechanisms_test {
namespace {

using Sates = GushController::GushSates;

// --- the falling jet ---------------------------------------------------------------------

class GushTest : public WaterSceneTest {
 protected:
  GushController& MakeGush(const std::string& name, Sates start = Sates::Off) {
    engine::GameObject& g = Create(name);
    // The height of 10 is a placeholder: the controller replaces it with the distance between
    // StartPoint and EndPoint, while the 60 and 40 are kept.
    g.AddComponent<engine::BoxCollider>().SetSize({60, 10, 40});
    Part(g, "StartPoint", {0, 0, 0});
    Part(g, "EndPoint", {0, -300, 0});
    Spray(g, "JatoAguaDesce");
    Spray(g, "JatoAguaDesce/Respingo");
    // The object is off while the controller is added, so its starting state and sound are set
    // before it first becomes active.
    g.SetActive(false);
    auto& gush = g.AddComponent<GushController>();
    gush.StartingState = start;
    gush.ActivatedSonud = "Jato";
    g.SetActive(true);
    return gush;
  }
  static bool ColliderOn(GushController& g) { return g.boxCollider->enabled(); }
  static engine::ParticleSystem& Splash(GushController& g) { return SprayAt(g, "JatoAguaDesce/Respingo"); }
};

TEST_F(GushTest, TheColliderSpansTheJetAndComesOnOnceTheWaterHasFallen) {
  auto& g = MakeGush("Gush");
  Frames(1);
  // From 0 down to -300 the box is 300 tall and centred halfway, at -150.
  EXPECT_EQ(g.boxCollider->size(), engine::Vector3(60, 300, 40));
  EXPECT_EQ(g.boxCollider->center(), engine::Vector3(0, -150, 0));
  EXPECT_FALSE(ColliderOn(g));
  EXPECT_FALSE(g.gushParticle->isPlaying());
  EXPECT_EQ(Sounds("Jato"), 0) << "off at the start: silent";

  StateLog log(g);
  g.Execute(nullptr);
  // Unlike the elevators, which publish on arrival, this jet publishes its state as soon as it is
  // commanded; the collider and the splash follow later.
  EXPECT_EQ(g.State(), 1) << "published at once";
  EXPECT_EQ(Sounds("Jato"), 1);
  EXPECT_TRUE(g.gushParticle->isPlaying());
  // The water lands between 0.4 and 0.6 seconds after the turn-on. Until then the collider and
  // splash must stay off.
  Seconds(0.4);
  EXPECT_FALSE(ColliderOn(g));
  EXPECT_FALSE(Splash(g).isPlaying());
  Seconds(0.2);
  EXPECT_TRUE(ColliderOn(g));
  EXPECT_TRUE(Splash(g).isPlaying());
  EXPECT_FLOAT_EQ(g.gush->localPosition().y, -300);

  g.Execute(nullptr);
  EXPECT_EQ(g.State(), 0);
  EXPECT_FALSE(ColliderOn(g)) << "off at once";
  EXPECT_FALSE(Splash(g).isPlaying());
  EXPECT_TRUE(g.gushParticle->isPlaying()) << "the water runs out";
  Seconds(0.15);
  EXPECT_FALSE(g.gushParticle->isPlaying());
  EXPECT_EQ(log.states, std::vector<int>({1, 0}));
}

TEST_F(GushTest, AQuickOffOnOrOnOffEndsInTheStateAskedForLast) {
  auto& g = MakeGush("Gush");
  Frames(1);
  g.TurnOn(false);
  Seconds(0.2);
  g.TurnOff(false);
  // 0.7 seconds after the turn-on, so past the moment its collider call was due.
  Seconds(0.5);
  EXPECT_FALSE(ColliderOn(g)) << "the turn-on's late call must not switch it back on";
  EXPECT_FALSE(Splash(g).isPlaying());

  g.TurnOn(true);
  ASSERT_TRUE(ColliderOn(g));
  // Off and on within one frame: the turn-off has already scheduled the stop of its particles, and
  // the turn-on has to cancel it.
  g.TurnOff(false);
  g.TurnOn(false);
  // The turn-off puts the particles out within 0.15 seconds, so 0.3 is late enough to notice a
  // stop that was not cancelled.
  Seconds(0.3);
  EXPECT_TRUE(g.gushParticle->isPlaying()) << "the turn-off's late stop must not put it out";
  Seconds(0.3);
  EXPECT_TRUE(ColliderOn(g));
}

TEST_F(GushTest, PackagesTurnItOnOffOrToggleIt) {
  auto& g = MakeGush("Gush", Sates::On);
  Frames(1);
  EXPECT_TRUE(ColliderOn(g)) << "on at the start, at once";
  EXPECT_EQ(Sounds("Jato"), 1);

  // A plain "state" replays the jet even when it is already on: the falling front goes back to 0.
  // A hub's row with the same value, further down, does not.
  g.Execute(Package({{"state", true}}));
  EXPECT_EQ(Sounds("Jato"), 2) << "on again: the sound and the fall replay";
  EXPECT_FLOAT_EQ(g.gush->localPosition().y, 0);
  Seconds(0.6);

  // A hub's row decides, and its "instant" false animates.
  g.Execute(Package({{"stop", 0}, {"instant", false}, {"hub", true}}));
  EXPECT_EQ(g.State(), 0);
  g.Execute(Package({{"stop", 0}, {"instant", false}, {"hub", true}}));
  EXPECT_EQ(g.State(), 0) << "the same row value leaves it";
  g.Execute(Package({{"stop", 1}, {"instant", false}, {"hub", true}}));
  EXPECT_EQ(g.State(), 1);
  EXPECT_FALSE(ColliderOn(g)) << "animated";
  Seconds(0.6);
  const int sounds = Sounds("Jato");
  g.Execute(Package({{"stop", 1}, {"instant", false}, {"hub", true}}));
  EXPECT_EQ(Sounds("Jato"), sounds);
  EXPECT_TRUE(ColliderOn(g)) << "a resent row does not replay the fall";
  g.Execute(Package({{"stop", -1}, {"instant", false}, {"hub", true}}));
  EXPECT_EQ(g.State(), 0) << "no say: it toggles";
  engine::log::Capture errors;
  g.Execute(Package({{"stop", 2}, {"hub", true}}));
  EXPECT_EQ(g.State(), 0);
  EXPECT_TRUE(errors.Contains("commanded stop 2 is outside 0 to 1; ignored"));

  g.Execute(Package({{"state", true}, {"instant", true}}));
  EXPECT_TRUE(ColliderOn(g)) << "instant";
  g.Execute(Package({{"state", false}}));
  EXPECT_EQ(g.State(), 0);
}

TEST_F(GushTest, ARestorePutsTheSavedStateBackAtOnceWithoutAnnouncingIt) {
  auto& g = MakeGush("Gush");
  Frames(1);
  g.TurnOn(false);
  // Too early for the collider, but the state is already 1, so that is what gets saved. The
  // restore then switches the collider on without waiting for the fall.
  Seconds(0.2);
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(g.CheckpointState(), 1);
  g.TurnOff(false);
  // Attached after the turn-off, so its 0 is not in the log and an empty list speaks for the
  // restore alone.
  StateLog log(g);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(g.State(), 1);
  EXPECT_TRUE(ColliderOn(g));
  EXPECT_TRUE(log.states.empty());
  EXPECT_EQ(log.restored, std::vector<int>({1}));

  g.Execute(Package({{"state", false}, {"@ignoreCheckpoint", true}}));
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(g.cpState, Sates::Off) << "the starting state";
  g.TurnOn(true);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(g.State(), 0);
  EXPECT_FALSE(ColliderOn(g));
}

// --- the jet elevator --------------------------------------------------------------------

class JetElevatorTest : public WaterSceneTest {
 protected:
  GushElevatorControler& MakeLift(const std::string& name) {
    engine::GameObject& g = Create(name);
    // The height starts at 0 and follows the jet. The width of 80 is read into colliderWidth and
    // the depth of 500 is kept.
    g.AddComponent<engine::BoxCollider>().SetSize({80, 0, 500});
    JetParts(g, "", "Move", {0, 100, 250});
    g.SetActive(false);
    auto& lift = g.AddComponent<GushElevatorControler>();
    lift.GushSound = "Jato";
    lift.GushPianoSound = "JatoPiano";
    g.SetActive(true);
    return lift;
  }
  // Turns the angle into a signed tilt, so a small lean to either side stays near 0 and can be
  // bounded with fabs.
  static float CoverTilt(GushElevatorBase& e) { return WaterParts::Signed(e.manholeCover->localEulerAngles().z); }
};

TEST_F(JetElevatorTest, RisingToAStopGrowsTheFoamShakesTheCoverAndSoundsOnArrival) {
  auto& lift = MakeLift("Lift");
  Frames(1);
  EXPECT_EQ(lift.State(), 0);
  EXPECT_FLOAT_EQ(lift.colliderWidth, 80);
  EXPECT_FALSE(lift.topGush->isPlaying()) << "no foam at rest";
  EXPECT_EQ(Sounds("Jato"), 0) << "the start is silent";

  // "state" true means the last stop, here stop 2 at 250.
  lift.Execute(Package({{"state", true}}));
  EXPECT_EQ(Sounds("Jato"), 1);
  EXPECT_TRUE(lift.topGush->isPlaying());
  EXPECT_TRUE(lift.isShaking);
  Frames(1);
  EXPECT_LT(lift.topGush->transform().localScale().x, 0.5f) << "the foam starts small";
  // Just short of the 2 second rise: neither the state nor the arrival sound may come before the
  // jet is up.
  Seconds(1.9);
  EXPECT_EQ(lift.State(), 0);
  EXPECT_EQ(Sounds("JatoPiano"), 0);
  Seconds(0.15);
  EXPECT_EQ(lift.State(), 2);
  EXPECT_EQ(Sounds("JatoPiano"), 1);
  EXPECT_FLOAT_EQ(lift.elevatorBase->position().y, 250);
  // The box grows with the jet and stays rooted at its foot, so at 250 its centre is at 125.
  EXPECT_EQ(lift.boxCollider->size(), engine::Vector3(80, 250, 500));
  EXPECT_EQ(lift.boxCollider->center(), engine::Vector3(0, 125, 0));
  EXPECT_FLOAT_EQ(At(lift, "JatoAgua/SombraJato").localScale().y, 12.5f);
  EXPECT_TRUE(lift.topGushShadow->gameObject().activeSelf());
  EXPECT_EQ(lift.topGush->transform().localScale(), lift.TopGushScale);
  EXPECT_NEAR(lift.gushRenderers.Length(), 250.0f / 64, 1e-4);

  // The cover shakes on game time: never far from its rest line.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_LE(std::fabs(lift.manholeCover->localPosition().y - lift.manholeCoverPosition.y), 1.6f);
    EXPECT_LE(std::fabs(CoverTilt(lift)), 7.0f);
  }
}

TEST_F(JetElevatorTest, GoingBackToRestPutsTheFoamOutAndEndsTheShake) {
  auto& lift = MakeLift("Lift");
  Frames(1);
  lift.GoTo(1, false);
  Seconds(2.1);
  lift.Execute(Package({{"state", false}}));
  // State() is still 1 here, yet the command must act, because the jet is already on its way to 0.
  // The stop a move is heading for counts, not the last one published.
  lift.Execute(Package({{"stop", 1}}));  // a move back up interrupts...
  lift.Execute(Package({{"stop", 0}}));  // ...and is interrupted again
  // The foam goes out at 2 - 0.5 = 1.5 seconds, so 1.4 is just before it and 1.6 just after.
  Seconds(1.4);
  EXPECT_TRUE(lift.topGush->isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(lift.topGush->isPlaying()) << "out 0.5 s before arrival";
  float before = CoverTilt(lift);
  // Steps frame by frame to keep the tilt from before the landing frame. The limit of 40 ends the
  // loop if the jet never arrives.
  for (int i = 0; i < 40 && lift.State() != 0; ++i) {
    before = CoverTilt(lift);
    Frames(1);
  }
  EXPECT_EQ(lift.State(), 0);
  EXPECT_FALSE(lift.isShaking);
  EXPECT_FALSE(lift.topGushShadow->gameObject().activeSelf());
  // Tipped a little further on landing (the last frame's turn is at most
  // 1.5 degrees).
  const float landed = CoverTilt(lift);
  // The landing multiplies the tilt by 1.3. A last turn of up to 1.5 degrees, not yet in "before",
  // can add 1.5 x 1.3 = 1.95, which the tolerance of 2 covers.
  EXPECT_NEAR(landed, before * 1.3f, 2.0f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(CoverTilt(lift), landed) << "and it lies still";
}

// The shake leaves the cover anywhere within a unit of its rest line; at
// whatever moment the jet is sent home, the cover lands back flush with the
// floor (characters would catch on the seam), keeping only its tilt.
TEST_F(JetElevatorTest, TheCoverLandsFlushWithTheFloorWheneverItIsSentHome) {
  auto& lift = MakeLift("Lift");
  Frames(1);
  // The wait shifts the moment within the shake at which the cover is sent home. The same lift is
  // used throughout, so an offset left by one landing would also carry into the next.
  for (int wait = 0; wait < 6; ++wait) {
    SCOPED_TRACE("sent home " + std::to_string(wait) + " frames later");
    lift.GoTo(1, false);
    Seconds(2.1);
    Frames(wait);
    lift.GoTo(0, false);
    Seconds(2.5);
    ASSERT_EQ(lift.State(), 0);
    // Compared exactly: a small leftover offset would already be a seam at the floor.
    EXPECT_EQ(lift.manholeCover->localPosition(), lift.manholeCoverPosition);
  }
}

TEST_F(JetElevatorTest, TheStopItStandsAtAndStopsOutsideTheListChangeNothing) {
  auto& lift = MakeLift("Lift");
  Frames(1);
  lift.GoTo(2, false);
  Seconds(2.1);
  const int sounds = Sounds("Jato");
  lift.Execute(Package({{"stop", 2}}));
  EXPECT_EQ(Sounds("Jato"), sounds);
  EXPECT_TRUE(lift.activeTweens().empty());
  engine::log::Capture errors;
  lift.Execute(Package({{"stop", 3}}));
  EXPECT_TRUE(errors.Contains("commanded stop 3 is outside 0 to 2; ignored"));
  // From stop 2 of three, (2 + 1) % 3 = 0.
  lift.Execute(nullptr);
  Seconds(2.1);
  EXPECT_EQ(lift.State(), 0) << "the next stop wraps";
}

TEST_F(JetElevatorTest, ADisablingZoneSendsItHomeForGoodUntilAnEarlierCheckpointIsRestored) {
  auto& lift = MakeLift("Lift");
  engine::GameObject& zone = Create("Ceiling");
  zone.SetTag("DisableGush");
  auto& box = zone.AddComponent<engine::BoxCollider>();
  Frames(1);
  lift.GoTo(2, true);
  // Saved before the zone is entered, so this checkpoint holds stop 2 with the jet still enabled.
  Checkpoints().SetCheckpoint();
  // Calls the zone handler directly, so the test does not depend on the jet physically touching
  // the box.
  lift.OnZoneEnter(box);
  EXPECT_TRUE(lift.isDisabled);
  Seconds(2.1);
  EXPECT_EQ(lift.State(), 0);
  // A named stop and a plain "next" are both tried, since a disabled jet has to refuse either
  // form.
  lift.Execute(Package({{"stop", 1}}));
  lift.Execute(nullptr);
  Seconds(2.1);
  EXPECT_EQ(lift.State(), 0) << "commands are ignored";

  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(lift.State(), 2);
  EXPECT_FALSE(lift.isDisabled);
  lift.Execute(Package({{"stop", 1}}));
  Seconds(2.1);
  EXPECT_EQ(lift.State(), 1);

  // The same zone again, but now the checkpoint is taken afterwards, so the disabled flag is part
  // of what is saved and comes back with it.
  lift.OnZoneEnter(box);
  Seconds(2.1);
  Checkpoints().SetCheckpoint();
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_TRUE(lift.isDisabled) << "disabled at the checkpoint: still disabled";
}

TEST_F(JetElevatorTest, ARestoreWhileRisingPlacesItSilentlyAndLeavesTheCoverAsItWas) {
  auto& lift = MakeLift("Lift");
  Frames(1);
  lift.GoTo(2, false);
  Seconds(1);
  // Taken halfway up: State() is still 0, but the stop being moved to is what is stored, so the
  // restore places the jet at 250.
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(lift.CheckpointState(), 2);
  lift.GoTo(0, false);
  Seconds(0.5);
  StateLog log(lift);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(lift.State(), 2);
  EXPECT_FLOAT_EQ(lift.elevatorBase->position().y, 250);
  EXPECT_TRUE(log.states.empty());
  EXPECT_EQ(Sounds("JatoPiano"), 0) << "an instant arrival is silent";
  // The rise was cut before the foam had finished growing, so the restore has to set its full
  // scale itself.
  EXPECT_EQ(lift.topGush->transform().localScale(), lift.TopGushScale);
  EXPECT_TRUE(lift.topGush->isPlaying());
  Seconds(3);
  EXPECT_EQ(lift.State(), 2);
  EXPECT_TRUE(log.states.empty()) << "nothing of the cut move reports later";

  // Restores to rest, again and again: the cover lies level each time.
  lift.GoTo(0, false);
  Seconds(2.1);
  Checkpoints().SetCheckpoint();
  for (int i = 0; i < 3; ++i) {
    // Tilts the cover by hand, as a landing would leave it. Repeating the restore shows that
    // neither tilt nor offset builds up.
    lift.manholeCover->SetLocalEulerAngles({0, 0, 4});
    ASSERT_TRUE(Checkpoints().LoadCheckpoint());
    EXPECT_FLOAT_EQ(CoverTilt(lift), 0);
    EXPECT_EQ(lift.manholeCover->localPosition(), lift.manholeCoverPosition);
    EXPECT_FALSE(lift.topGush->isPlaying());
  }
}

// --- the gated jet elevator ---------------------------------------------------------------

class GatedJetTest : public WaterSceneTest {
 protected:
  // Stops at 0, 100 and 250 under "JatoBueiro"; the gate open.
  GateGushElevatorControler& MakeGate(const std::string& name, std::vector<float> heights = {0, 100, 250}) {
    engine::GameObject& g = Create(name);
    g.AddComponent<engine::BoxCollider>().SetSize({80, 0, 500});
    Part(g, "JatoBueiro");
    JetParts(g, "JatoBueiro/", "Move/JatoAgua", heights);
    Part(g, "Bloqueio");
    // The board's height is the state of the gate: 0 is open and 32 is shut. The width of 127 is
    // not part of that.
    Part(g, "Bloqueio/PonteTiled").AddComponent<engine::TiledSprite>().SetDimensions({127, 0});
    return g.AddComponent<GateGushElevatorControler>();
  }
  static float Board(GateGushElevatorControler& j) { return j.boardTiledSprite->dimensions().y; }
  static float BaseY(GateGushElevatorControler& j) { return j.elevatorBase->localPosition().y; }
  static float Squeeze(GateGushElevatorControler& j) { return j.gush->localScale().x; }
  // For this jet -1 is a stop of its own, the shut-down. For the falling jet and the flood the
  // same value means that the hub has no say.
  static engine::ValueMapPtr Hub(int value) { return Package({{"stop", value}, {"instant", false}, {"hub", true}}); }
};

TEST_F(GatedJetTest, AHubShutsItDownFromAnUpperStopAndRaisesItAgainWithTheGate) {
  auto& j = MakeGate("Gate");
  Frames(1);
  j.GoTo(2, true);
  ASSERT_FLOAT_EQ(BaseY(j), 250);
  StateLog log(j);
  j.Execute(Hub(-1));
  // A shut-down lasts 2 seconds: the board closes from the start, and the jets narrow during the
  // second half.
  Seconds(0.9);
  EXPECT_GT(Board(j), 0);
  EXPECT_LT(Board(j), 32);
  EXPECT_FLOAT_EQ(Squeeze(j), 1) << "the jets squeeze out in the second second";
  EXPECT_TRUE(j.shakeSlowmo);
  Seconds(0.6);
  EXPECT_LT(Squeeze(j), 1);
  EXPECT_GT(Squeeze(j), 0);
  // A cover resting on the gate lies at 10. It gets there well before the jets are gone, while
  // State() still shows the stop it left until the whole shut-down ends.
  EXPECT_FLOAT_EQ(BaseY(j), 10) << "the cover has fallen onto the gate";
  EXPECT_EQ(j.State(), 2);
  Seconds(0.55);
  EXPECT_EQ(j.State(), -1);
  EXPECT_FLOAT_EQ(Board(j), 32);
  // The width is reset once the jets are out; left at its squeezed value, the next rise would
  // start with a jet too thin to see.
  EXPECT_FLOAT_EQ(Squeeze(j), 1) << "ready for the next rise";
  EXPECT_FALSE(j.isShaking);
  EXPECT_FALSE(j.shakeSlowmo);
  EXPECT_TRUE(j.isManholeOverGate);

  // The cover lies on top of the gate and does not have to pass through it, so gate and jet move
  // together and arrive after 2 seconds.
  j.Execute(Hub(2));
  Seconds(1);
  EXPECT_GT(BaseY(j), 10) << "rising while the gate opens";
  EXPECT_LT(Board(j), 32);
  Seconds(1.05);
  EXPECT_EQ(j.State(), 2);
  EXPECT_FLOAT_EQ(Board(j), 0);
  EXPECT_NEAR(j.elevatorBase->position().y, 250, 1e-3);
  EXPECT_EQ(log.states, std::vector<int>({-1, 2}));
}

TEST_F(GatedJetTest, FromAShutDownAtRestWithTheCoverLowTheJetWaitsForTheGate) {
  auto& j = MakeGate("Gate");
  Frames(1);
  j.Execute(Hub(-1));
  Seconds(2.05);
  ASSERT_EQ(j.State(), -1);
  // The rest stop is at 0, below the gate's 10, so the cover stays under the board. Rising at once
  // would push it through a closed gate.
  EXPECT_FALSE(j.isManholeOverGate) << "only the gate closed";
  j.Execute(Hub(2));
  Seconds(1.9);
  EXPECT_FLOAT_EQ(BaseY(j), 0) << "still at rest while the gate opens";
  // 3.8 seconds in: 2 for the gate and 1.8 of the 2 second rise, so the new state is not published
  // yet.
  Seconds(1.9);
  EXPECT_EQ(j.State(), -1);
  Seconds(0.25);
  EXPECT_EQ(j.State(), 2) << "after the gate and the rise: 4 s";

  // A reopening cut short before the jet rose still counts as shut.
  j.Execute(Hub(-1));
  Seconds(2.1);
  // The shut-down from stop 2 left the cover on the gate. Placing the jet at rest first puts it
  // low again, so the next shut-down closes the gate above it.
  j.GoTo(0, true);
  j.Execute(Hub(-1));
  Seconds(2.1);
  ASSERT_EQ(j.State(), -1);
  j.Execute(Hub(2));
  Seconds(1);
  // The gate is half open and the cover still below it. The new command starts a fresh 2 second
  // opening, so after 1.5 seconds the jet has not moved, and stop 1 is reached 4 seconds after
  // this command.
  j.Execute(Hub(1));
  Seconds(1.5);
  EXPECT_FLOAT_EQ(BaseY(j), 0) << "the jet waits for the gate again";
  EXPECT_LT(Board(j), 32);
  Seconds(2.6);
  EXPECT_EQ(j.State(), 1);
}

TEST_F(GatedJetTest, ShuttingDownAtRestDropsAHighCoverOntoTheGate) {
  // Its rest stop, 50, is above the gate's 10, so even a shut-down from rest has to drop the cover
  // first, unlike a jet resting at 0.
  auto& high = MakeGate("High", {50, 200});
  Frames(1);
  ASSERT_FLOAT_EQ(BaseY(high), 50);
  high.Execute(Hub(-1));
  Seconds(0.5);
  EXPECT_FLOAT_EQ(BaseY(high), 10);
  EXPECT_TRUE(high.isManholeOverGate);
  Seconds(1.6);
  EXPECT_EQ(high.State(), -1);
  // The next stop after -1 is -1 + 1 = 0. The cover is on the gate, so one 2 second move is
  // enough.
  high.Execute(nullptr);
  Seconds(2.1);
  EXPECT_EQ(high.State(), 0) << "the next stop after a shut-down is rest";
  EXPECT_FLOAT_EQ(Board(high), 0);
}

TEST_F(GatedJetTest, TheGateJudgesItsStateFromTheBoard) {
  auto& j = MakeGate("Gate");
  Frames(1);
  // The result is the time in seconds the gate will need: 0 when it is already as asked, otherwise
  // 2. A rise that has to wait for the gate depends on it.
  EXPECT_DOUBLE_EQ(j.SetGateState(false, false), 0) << "open already";
  j.Execute(Hub(-1));
  Seconds(1);
  // Leaves the board between 0 and 32, a position that neither "open" nor "shut" describes. A
  // remembered flag could claim one of them; the board's height cannot.
  j.KillAllTweens();  // a close cut short
  const float half = Board(j);
  ASSERT_GT(half, 0);
  ASSERT_LT(half, 32);
  EXPECT_DOUBLE_EQ(j.SetGateState(true, false), 2) << "half shut is not shut";
  Seconds(2.05);
  EXPECT_FLOAT_EQ(Board(j), 32);
  EXPECT_DOUBLE_EQ(j.SetGateState(true, false), 0);
}

TEST_F(GatedJetTest, ARestoreDuringAShutDownLeavesNothingSqueezedOrSlowed) {
  auto& j = MakeGate("Gate");
  Frames(1);
  j.GoTo(2, true);
  Checkpoints().SetCheckpoint();
  j.Execute(Hub(-1));
  Seconds(1.5);
  // Both conditions must hold before the restore, or the checks that they are undone would prove
  // nothing.
  ASSERT_LT(Squeeze(j), 1);
  ASSERT_TRUE(j.shakeSlowmo);
  StateLog log(j);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(j.State(), 2);
  EXPECT_FLOAT_EQ(Squeeze(j), 1);
  // The second jet part is squeezed separately, so it has to be widened back as well.
  EXPECT_FLOAT_EQ(j.movingGush->localScale().x, 1);
  EXPECT_FALSE(j.shakeSlowmo);
  EXPECT_FLOAT_EQ(Board(j), 0);
  EXPECT_NEAR(j.elevatorBase->position().y, 250, 1e-3);
  EXPECT_TRUE(log.states.empty());
  Seconds(3);
  EXPECT_EQ(j.State(), 2);

  // And a checkpoint taken shut down restores shut down.
  j.Execute(Hub(-1));
  Seconds(2.1);
  Checkpoints().SetCheckpoint();
  j.Execute(Hub(1));
  // Cuts a rise halfway, with the gate partly open; the restore has to close the board fully and
  // put the cover back at 10.
  Seconds(1);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(j.State(), -1);
  EXPECT_FLOAT_EQ(Board(j), 32);
  EXPECT_FLOAT_EQ(BaseY(j), 10);
  EXPECT_TRUE(j.isManholeOverGate);
}

TEST_F(GatedJetTest, StopsOutsideTheListAreIgnoredAndAStartingShutDownIsKept) {
  engine::log::Capture errors;
  auto& j = MakeGate("Gate");
  // -1 is a valid starting stop here, so it must not be clamped to 0. The 9 below is clamped to
  // the last stop, 2.
  j.StartingStop = -1;
  auto& wild = MakeGate("Wild");
  wild.StartingStop = 9;
  Frames(1);
  EXPECT_EQ(j.State(), -1);
  EXPECT_FLOAT_EQ(Board(j), 32);
  EXPECT_TRUE(errors.Contains("starting stop 9 is outside -1 to 2; it starts at 2"));
  EXPECT_EQ(wild.State(), 2);
  j.Execute(Package({{"stop", -5}}));
  EXPECT_TRUE(errors.Contains("commanded stop -5 is outside -1 to 2; ignored"));
  j.Execute(Package({{"state", true}}));
  // Allows for the longer way up: the cover starts low, so 2 seconds for the gate come before 2
  // for the rise.
  Seconds(4.1);
  EXPECT_EQ(j.State(), 2);
}

}  // namespace
}  // namespace mechanisms_test
