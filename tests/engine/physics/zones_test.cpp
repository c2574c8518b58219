/*
 * Runs small physics scenes and checks which ZoneEnter, ZoneStay and ZoneExit calls reach the
 * objects on both sides of an overlap. A test places boxes, gives the moving ones a rigidbody,
 * hangs recorders on the objects whose calls matter, and then runs frames or steps before reading
 * the recorded names, counts, step numbers and partners. Recorders go on before the first frame,
 * because an overlap that exists from the start reports its enter right away. Two parameterised
 * suites repeat the same checks for several kinds of mover and several ways of switching a
 * collider off.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.hpp"
#include "physics_scene.hpp"
#include "../../support/case_names.hpp"

namespace engine::testing {
namespace {

using ZonesTest = PhysicsTest;

// A mover crossing a static zone, for each kind of mover the game has.
struct CrossingCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits or underscores.
  const char* name;
  // Chooses how the mover travels: true writes its transform every frame, false gives its body a
  // velocity once.
  bool kinematic;
  // Makes the mover's own collider a trigger too, so that trigger against trigger is covered as
  // well as solid against trigger.
  bool trigger;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class ZoneCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

// The zone covers x from -50 to 50 and the mover is 20 wide, so they overlap while the mover's
// centre lies between -60 and 60. A kinematic mover starts at -200 and gains 5 a frame, which ends
// it at 300 after 100 frames, with about 24 frames spent inside.
TEST_P(ZoneCrossing, EnterOnceStayEveryStepInBetweenExitOnce) {
  const CrossingCase& k = GetParam();
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {-200, 0, 0}, {20, 20, 1}, k.trigger);
  Rigidbody& body = Body(mover, k.kinematic, false);
  PhysicsRecorder& moverRec = Recorder(mover);

  for (int i = 0; i < 100; ++i) {
    if (k.kinematic) {
      Vector3 p = mover.transform().position();
      mover.transform().SetPosition({p.x + 5, p.y, p.z});
    } else if (i == 0) {
      // One push is enough: the velocity carries the body on by itself, while a kinematic mover
      // has to be placed anew each frame.
      body.SetVelocity({300, 0, 0});
    }
    Frames(1);
  }
  // Checked first, because a mover stuck inside the zone would otherwise show up below only as a
  // puzzling missing exit.
  ASSERT_GT(mover.transform().position().x, 100.0f) << "the mover went all the way through";

  for (PhysicsRecorder* rec : {&zoneRec, &moverRec}) {
    // These two counts are fatal assertions because the lines after them take element 0 of each
    // step list.
    ASSERT_EQ(rec->Count("ZoneEnter"), 1);
    ASSERT_EQ(rec->Count("ZoneExit"), 1);
    int enter = rec->Steps("ZoneEnter")[0];
    int exit = rec->Steps("ZoneExit")[0];
    std::vector<int> expected;
    // The expected stays are the step numbers strictly between enter and exit: an enter at step 10
    // and an exit at 14 give 11, 12, 13. Comparing whole lists catches a gap, a double call, and a
    // stay on the enter or exit step itself.
    for (int s = enter + 1; s < exit; ++s) expected.push_back(s);
    EXPECT_EQ(rec->Steps("ZoneStay"), expected) << "a stay on every step after the enter, up to the exit";
    // Keeps the comparison above from passing on two empty or nearly empty lists.
    EXPECT_GT(expected.size(), 5u);
    EXPECT_EQ(rec->Count("ContactEnter"), 0) << "a zone never pushes or touches";
  }
  // Each side is told about the opposite object, not about itself.
  EXPECT_EQ(zoneRec.calls.front().other, "Mover");
  EXPECT_EQ(moverRec.calls.front().other, "Zone");
}

INSTANTIATE_TEST_SUITE_P(Movers, ZoneCrossing,
                         ::testing::Values(CrossingCase{"KinematicSolid", true, false},
                                           CrossingCase{"KinematicTrigger", true, true},
                                           CrossingCase{"DynamicSolid", false, false},
                                           CrossingCase{"DynamicTrigger", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The platform's right edge starts at 100 and the zone's left edge is at 275, so at 10 a frame the
// solid box reaches it on the 18th move. The sensor's right edge starts at 20 and gets there on
// the 26th. Both are inside before the 30 moves end, and in height the sensor's 10 to 50 overlaps
// the zone's -25 to 25.
TEST_F(ZonesTest, AKinematicPlatformsZoneSeesAStaticZoneAndTellsThePlatform) {
  GameObject& zone = Box("Zone", {300, 0, 0}, {50, 50, 1}, true);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& platform = Box("Platform", {0, 0, 0}, {200, 20, 1});
  // The only body here is on the platform; the zone is static, and the sensor belongs to this body
  // through its parent.
  Body(platform, true);
  PhysicsRecorder& platformRec = Recorder(platform);
  // The platform's zone sits on a child object: part of the platform's body.
  GameObject& sensor = Box("Sensor", {0, 30, 0}, {40, 40, 1}, true, &platform.transform());
  PhysicsRecorder& sensorRec = Recorder(sensor);

  for (int i = 0; i < 30; ++i) {
    Vector3 p = platform.transform().position();
    platform.transform().SetPosition({p.x + 10, p.y, p.z});
    Frames(1);
  }
  // Platform (solid, 200 wide) and sensor both reach the zone.
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 2);
  // The child hears its own collider's enter only, not the one caused by the platform's solid box.
  EXPECT_EQ(sensorRec.Count("ZoneEnter"), 1);
  EXPECT_EQ(sensorRec.calls.front().other, "Zone");
  // The body's object hears its own collider's enter and its child's.
  EXPECT_EQ(platformRec.Count("ZoneEnter"), 2);
}

// The surface is 20 high and the crate's underside is at 90, so the two meet once the water has
// risen past 80. The flood stops at 100, where the surface covers 90 to 110 and still overlaps the
// crate, hence one enter and no exit.
TEST_F(ZonesTest, AZoneWithoutABodyFollowsItsMovingParent) {
  GameObject& water = Runtime::Instance().activeScene().CreateObject("Water");
  GameObject& zone = Box("Surface", {0, 0, 0}, {100, 20, 1}, true, &water.transform());
  PhysicsRecorder& rec = Recorder(zone);
  GameObject& crate = Box("Crate", {0, 100, 0}, {20, 20, 1});
  Body(crate, true);
  // Frames before the flood show that the crate starts outside, so the later enter can only come
  // from the parent's movement.
  Frames(3);
  EXPECT_TRUE(rec.calls.empty());
  // A flood rises: its tween writes the parent, never the zone itself.
  for (int i = 0; i < 20; ++i) {
    water.transform().SetPosition({0, 5.0f * static_cast<float>(i + 1), 0});
    Frames(1);
  }
  EXPECT_EQ(rec.Count("ZoneEnter"), 1);
  EXPECT_EQ(rec.Count("ZoneExit"), 0);
}

// All three boxes overlap, with centres at most 20 apart and widths of 50, but none has a body. A
// pair needs a body on at least one side, whether the other collider is a trigger, like B, or
// solid, like C.
TEST_F(ZonesTest, StaticAgainstStaticIsNeverAPair) {
  GameObject& a = Box("A", {0, 0, 0}, {50, 50, 1}, true);
  Box("B", {10, 0, 0}, {50, 50, 1}, true);
  Box("C", {-10, 0, 0}, {50, 50, 1});
  PhysicsRecorder& rec = Recorder(a);
  Frames(10);
  EXPECT_TRUE(rec.calls.empty());
}

// The trigger child encloses its parent's solid box completely, yet both colliders belong to the
// one body on the parent, so no call is made.
TEST_F(ZonesTest, ColliderOfTheSameBodyNeverPair) {
  GameObject& g = Box("Character", {0, 0, 0}, {20, 50, 1});
  Body(g, true);
  PhysicsRecorder& rec = Recorder(g);
  Box("Tap", {0, 0, 0}, {30, 60, 1}, true, &g.transform());
  Frames(10);
  EXPECT_TRUE(rec.calls.empty());
}

// Ways a collider stops taking part: none of them sends an exit, and each
// comes back with a fresh enter at the next step.
enum class Off { DeactivateMover, DisableMoverCollider, DeactivateZone, DisableZoneCollider };

// Lets a failure name the way of switching off instead of printing the enum's number.
void PrintTo(Off off, std::ostream* os) {
  switch (off) {
    case Off::DeactivateMover: *os << "DeactivateMover"; break;
    case Off::DisableMoverCollider: *os << "DisableMoverCollider"; break;
    case Off::DeactivateZone: *os << "DeactivateZone"; break;
    case Off::DisableZoneCollider: *os << "DisableZoneCollider"; break;
  }
}

// Runs each of its tests once for every value of Off.
class ZoneSwitchedOff : public PhysicsTest, public ::testing::WithParamInterface<Off> {};

TEST_P(ZoneSwitchedOff, NoExitAndAFreshEnterAtTheNextStep) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  // The steps are counted on an object of its own, since the cases switch off the zone or the
  // mover and the count must go on regardless.
  GameObject& clockObject = Runtime::Instance().activeScene().CreateObject("Clock");
  PhysicsRecorder& clock = Recorder(clockObject);

  Steps(clock, 3);
  ASSERT_EQ(zoneRec.Count("ZoneEnter"), 1);
  // Three steps inside the zone are one enter and then two stays; the enter's step has no stay.
  ASSERT_EQ(zoneRec.Count("ZoneStay"), 2);

  // Flips the same switch in both directions, so what is turned off is exactly what comes back.
  auto set = [&](bool on) {
    switch (GetParam()) {
      case Off::DeactivateMover: mover.SetActive(on); break;
      case Off::DisableMoverCollider: mover.GetComponent<Collider>()->SetEnabled(on); break;
      case Off::DeactivateZone: zone.SetActive(on); break;
      case Off::DisableZoneCollider: zone.GetComponent<Collider>()->SetEnabled(on); break;
    }
  };
  set(false);
  Steps(clock, 3);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 0);
  // The count is still the 2 from before: a collider that is off gets no stays, just as it gets no
  // exit.
  EXPECT_EQ(zoneRec.Count("ZoneStay"), 2);

  set(true);
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 1) << "never inside the call";
  Steps(clock, 1);
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 2);
  // The new enter belongs to the step that has just run, not to an earlier one.
  EXPECT_EQ(zoneRec.Steps("ZoneEnter").back(), zoneRec.step);
  Steps(clock, 1);
  // Stays resume one step after the fresh enter, raising the total from 2 to 3.
  EXPECT_EQ(zoneRec.Count("ZoneStay"), 3);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 0);
}

// No step runs while the collider is off, so comparing overlaps from step to step would see no
// change. The switch itself must forget the old overlap: the second enter arrives without an exit
// before it.
TEST_P(ZoneSwitchedOff, OffAndOnBetweenTwoStepsIsANewOverlap) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  GameObject& clockObject = Runtime::Instance().activeScene().CreateObject("Clock");
  PhysicsRecorder& clock = Recorder(clockObject);
  Steps(clock, 2);
  Collider* moverCollider = mover.GetComponent<Collider>();
  Collider* zoneCollider = zone.GetComponent<Collider>();
  switch (GetParam()) {
    case Off::DeactivateMover: mover.SetActive(false); mover.SetActive(true); break;
    case Off::DisableMoverCollider: moverCollider->SetEnabled(false); moverCollider->SetEnabled(true); break;
    case Off::DeactivateZone: zone.SetActive(false); zone.SetActive(true); break;
    case Off::DisableZoneCollider: zoneCollider->SetEnabled(false); zoneCollider->SetEnabled(true); break;
  }
  Steps(clock, 1);
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 2);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ZoneSwitchedOff,
                         ::testing::Values(Off::DeactivateMover, Off::DisableMoverCollider, Off::DeactivateZone,
                                           Off::DisableZoneCollider),
                         test_support::PrintedName());

// An exit would have to name a collider that is gone, so destroying behaves like switching off.
// The collider count of 1 shows that the mover's collider left the world and the zone's stayed.
TEST_F(ZonesTest, DestroyingSendsNoExit) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  Frames(5);
  ASSERT_EQ(zoneRec.Count("ZoneEnter"), 1);
  Destroy(&mover);
  Frames(5);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 0);
  EXPECT_EQ(World().colliderCount(), 1u);
}

// Unlike a destroyed or disabled mover, this one still takes part after the jump, so the overlap
// ends with a regular exit. The last recorded call being the exit also rules out stays after it.
TEST_F(ZonesTest, TeleportingOutIsAnExit) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover);  // dynamic, parked in the air by a frozen axis
  // Without the freeze a dynamic body would be free to fall out of the zone by itself, and the
  // exit would prove nothing about the jump.
  mover.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
  Frames(5);
  mover.transform().SetPosition({1000, 0, 0});
  Frames(5);
  EXPECT_EQ(zoneRec.Names().back(), "ZoneExit");
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 1);
}

// While the tween runs, the left edge stays at -50 and the right edge moves from 50 to 168; the
// height shrinks from 100 to 41. The mover, at 20 to 40 across and -10 to 10 up, is inside
// throughout, so any exit or second enter would come from the resizing itself.
TEST_F(ZonesTest, AResizedColliderKeepsItsOverlapWithoutExitOrEnter) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  auto* box = zone.GetComponent<BoxCollider>();
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& mover = Box("Mover", {30, 0, 0}, {20, 20, 1});
  Body(mover, true);
  std::uint32_t id = box->colliderId();
  // A tween writes size and centre every frame.
  for (int i = 0; i < 60; ++i) {
    box->SetSize({100.0f + i * 2, 100.0f - i, 1});
    box->SetCenter({static_cast<float>(i), 0, 0});
    Frames(1);
  }
  // The same id after 60 changes means the collider was altered in place, which is what lets its
  // overlaps live on.
  EXPECT_EQ(box->colliderId(), id);
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 1);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 0);
  EXPECT_GT(zoneRec.Count("ZoneStay"), 40);
  // Shrunk away from the mover, the overlap does end.
  box->SetSize({10, 10, 1});
  box->SetCenter({-100, 0, 0});
  // The box now spans -105 to -95, far to the left of the mover's edge at 20.
  Frames(3);
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 1);
}

// The two characters are 20 wide and only 10 apart, so they would be pushed apart if their layer
// collided with itself. The rule for solid contacts must not silence zones on that same layer, so
// both still enter.
TEST_F(ZonesTest, CharactersShareALayerWithZonesButNeverPushEachOther) {
  World().IgnoreLayerCollision(2, 2);
  // The ground keeps its default layer and so still carries the characters: its top is at 10 and
  // their feet start at 11.
  Box("Ground", {0, 0, 0}, {1000, 20, 1});
  GameObject& zone = Box("Zone", {0, 40, 0}, {300, 60, 1}, true);
  zone.SetLayer(2);
  PhysicsRecorder& zoneRec = Recorder(zone);
  GameObject& a = Box("Tuxa", {0, 36, 0}, {20, 50, 1});
  GameObject& b = Box("Druv", {10, 36, 0}, {20, 50, 1});
  for (GameObject* g : {&a, &b}) {
    g->SetLayer(2);
    Body(*g).SetFreezeRotation(true);
  }
  PhysicsRecorder& rec = Recorder(a);
  Frames(30);
  EXPECT_NEAR(a.transform().position().x, 0.0f, 0.1f);
  EXPECT_NEAR(b.transform().position().x, 10.0f, 0.1f);
  EXPECT_EQ(rec.Count("ContactEnter"), 1) << "the ground only";
  EXPECT_EQ(zoneRec.Count("ZoneEnter"), 2);

  // The zone matrix is a setting of its own.
  World().IgnoreLayerZones(2, 2);
  Frames(3);
  // Ignoring the layers' zones ends running overlaps with an exit for each character, unlike a
  // collider that is switched off, which sends none.
  EXPECT_EQ(zoneRec.Count("ZoneExit"), 2);
}

TEST_F(ZonesTest, CallsAreDroppedForAColliderSwitchedOffEarlierInTheSameDelivery) {
  // Two zones overlapping the mover; the first one's call switches the
  // second one off.
  GameObject& first = Box("First", {0, 0, 0}, {100, 100, 1}, true);
  GameObject& second = Box("Second", {0, 0, 0}, {100, 100, 1}, true);
  struct Switcher : PhysicsRecorder {
    Collider* target = nullptr;
    void OnZoneEnter(Collider& c) override {
      // Records its own call before switching the target off, so the enter from the mover is
      // counted either way.
      PhysicsRecorder::OnZoneEnter(c);
      if (target) target->SetEnabled(false);
    }
  };
  // The test relies on First's call coming before Second's; only then is there still a pending
  // call to drop.
  auto& switcher = first.AddComponent<Switcher>();
  switcher.target = second.GetComponent<Collider>();
  PhysicsRecorder& secondRec = Recorder(second);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  PhysicsRecorder& moverRec = Recorder(mover);
  Frames(5);
  EXPECT_EQ(switcher.Count("ZoneEnter"), 1);
  // The drop works on both sides of the pair: Second hears nothing, and below the mover hears
  // nothing about Second.
  EXPECT_EQ(secondRec.Count("ZoneEnter"), 0);
  EXPECT_EQ(moverRec.Count("ZoneEnter"), 1) << "only First's";
  EXPECT_EQ(moverRec.calls.front().other, "First");
}

TEST_F(ZonesTest, AnExceptionInOneCallIsLoggedAndTheOthersRun) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  struct Thrower : Behaviour {
    void OnZoneEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  // Added ahead of the recorder, so a throw that cut the delivery short would leave the recorder
  // without its enter.
  zone.AddComponent<Thrower>();
  PhysicsRecorder& rec = Recorder(zone);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  // Must exist before the frames run, since the enter and its error come within them.
  log::Capture capture;
  Frames(3);
  EXPECT_EQ(rec.Count("ZoneEnter"), 1);
  EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(ZonesTest, DisabledBehavioursStillHearZones) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {100, 100, 1}, true);
  PhysicsRecorder& rec = Recorder(zone);
  // This turns off the listening behaviour, not the collider. Zone calls depend on the collider
  // taking part, so the enter still arrives.
  rec.SetEnabled(false);
  GameObject& mover = Box("Mover", {0, 0, 0}, {20, 20, 1});
  Body(mover, true);
  Frames(3);
  EXPECT_EQ(rec.Count("ZoneEnter"), 1);
}

}  // namespace
}  // namespace engine::testing
