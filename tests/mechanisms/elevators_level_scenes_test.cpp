// Characters riding a chain elevator in a level built from data alone,
// played headless: up and down, a grouped form split as it sets off, a
// restore during the ride.

#include <gtest/gtest.h>

#include <cmath>

#include "doors_level_fixture.hpp"
#include "engine/core/transform.hpp"
#include "game/managers/checkpoint_manager.hpp"
#include "game/managers/managers.hpp"
#include "mechanisms/machines/elevators/elevator_controler.hpp"
#include "mechanisms/switches/switch_controller.hpp"

namespace doors_test {
namespace {

using Assets::Scripts::Managers::CheckpointManager;
using Assets::Scripts::Managers::Managers;

// The tests load a data-built level, set its elevator going by scripted taps on a lever or by a
// direct command, and follow the characters frame by frame against the platform's top. Here the
// upper stop is state 0 with the top at y 300, and the lower one is state 1 with the top at 0.
// Riders become children of the platform, which is how the tests tell that they are being carried.
class ElevatorsRideScene : public FixtureLevelTest {
 protected:
  ElevatorsRideScene() : FixtureLevelTest("elevators_ride") {}

  ElevatorControler& Elevator() { return Component<ElevatorControler>("Elevator"); }
  // The surface lies 10 above the platform's own position, and characters are measured from the
  // surface.
  float PlatformTop() { return Elevator().platform->position().y + 10; }
  static CheckpointManager& Checkpoints() { return Managers::Get<CheckpointManager>(); }
  // Taps on the lever at these frames.
  void CrankAt(std::initializer_list<int> frames) {
    // The events are joined by hand into one JSON list, with a comma before each but the first, so
    // {60, 450} gives two taps in a single script.
    std::string events;
    for (int f : frames)
      events += std::string(events.empty() ? "" : ",") + R"({"frame": )" + std::to_string(f) +
                R"(, "type": "tap", "space": "world", "pos": [350, 80]})";
    PlayScript(R"({"events": [)" + events + "]}");
  }
};

TEST_F(ElevatorsRideScene, DruvRidesUpAndDown) {
  // The first tap comes after the 30 settling frames below, so the resting gap is measured before
  // anything moves.
  CrankAt({60, 450});
  ElevatorControler& e = Elevator();
  Character& druv = Get("Druv");
  Frames(30);
  ASSERT_EQ(e.State(), 1) << "at the lower stop";
  // Later checks compare with this gap, so they do not depend on how tall Druv is.
  const float standing = druv.Y() - PlatformTop();
  float drift = 0;
  // The condition also does the measuring: whenever it is polled it updates the largest drift and
  // checks the parent. The drift is not reset between rides, so the final limit covers both.
  auto ride = [&](int stop) {
    return FramesUntil(
        [&] {
          drift = std::max(drift, std::fabs(druv.Y() - PlatformTop() - standing));
          EXPECT_EQ(druv.Parent(), e.platform.get());
          return e.State() == stop;
        },
        450);
  };
  EXPECT_LE(ride(0), 450);
  EXPECT_NEAR(PlatformTop(), 300, 0.01) << "level with the ledge";
  EXPECT_NEAR(druv.Y() - PlatformTop(), standing, 0.5);
  EXPECT_LE(ride(1), 450);
  EXPECT_NEAR(PlatformTop(), 0, 0.01);
  EXPECT_NEAR(druv.Y() - PlatformTop(), standing, 0.5);
  EXPECT_LT(drift, 3) << "carried, never dropped";
  EXPECT_NEAR(druv.X(), 700, 0.5);
  // One knock for each arrival; an interrupted ride would have added another.
  EXPECT_EQ(Sounds("Batida"), 2);
}

TEST_F(ElevatorsRideScene, AGroupedFormRidingItSplitsAsItSetsOff) {
  Character& tuxa = Get("Tuxa");
  Character& druv = Get("Druv");
  Character& group = Get("TuxaDruv");
  // TuxaDruv stands on the platform in place of the two.
  Frames(5);
  // The single characters leave play before the group is moved to x 700, so they never share the
  // platform with it.
  tuxa.SetIsActive(false);
  druv.SetIsActive(false);
  group.transform().SetPosition({700, 70, group.transform().position().z});
  group.SetIsActive(true);
  // Time for the group to land and be taken as the platform's child; the split is tested on a form
  // that is already riding.
  Frames(30);
  ASSERT_EQ(group.Parent(), Elevator().platform.get());

  // The command goes straight to the elevator, and a null one steps on from the lower stop.
  Elevator().Execute(nullptr);
  FramesUntil([&] { return !group.IsActive(); }, 120);
  EXPECT_FALSE(group.IsActive());
  EXPECT_TRUE(tuxa.IsActive());
  EXPECT_TRUE(druv.IsActive());
  // The two need not stand exactly at 700, since the split may set them apart.
  EXPECT_NEAR(tuxa.X(), 700, 80);
  EXPECT_NEAR(druv.X(), 700, 80);
}

TEST_F(ElevatorsRideScene, ARestoreDuringTheRideBringsItBackSilently) {
  CrankAt({60});
  ElevatorControler& e = Elevator();
  Character& druv = Get("Druv");
  Character& tuxa = Get("Tuxa");
  // Ends before the tap at frame 60, so the checkpoint holds the elevator at rest at the lower
  // stop.
  Frames(20);
  CharactersController& controller = Controller();
  // The characters to bring back are listed anew before the checkpoint is set, each with its
  // weight and its position plus offset.
  controller.ResetCheckpointCharacters();
  for (Character* c : {&tuxa, &druv}) controller.SetCheckpointCharacter(c->Weight(), c->Position() + c->Offset());
  Checkpoints().SetCheckpoint();
  int changes = 0;
  e.StateChanged().Subscribe([&](Assets::Scripts::Core::ITrackable&, std::int32_t) { ++changes; });

  // Half of the 300 unit rise: well under way, and short of the arrival that would raise a change
  // of its own.
  FramesUntil([&] { return PlatformTop() > 150; }, 300);
  ASSERT_GT(PlatformTop(), 150);
  // Taken just before the restore, so a knock already made by the ride would not disturb the
  // comparison.
  const int knocks = Sounds("Batida");
  Checkpoints().LoadCheckpoint();
  EXPECT_NEAR(PlatformTop(), 0, 0.01);
  EXPECT_EQ(e.State(), 1);
  EXPECT_TRUE(e.movingAO.IsEmpty());
  // 2.5 s, time for anything left of the cut ride to move the platform or knock.
  Frames(150);
  EXPECT_EQ(changes, 0) << "the restore raises no change";
  EXPECT_EQ(Sounds("Batida"), knocks) << "no knock: neither the restore's nor the cut ride's";
  EXPECT_NEAR(PlatformTop(), 0, 0.01);
  EXPECT_NEAR(druv.X(), 700, 1);
  EXPECT_NEAR(druv.Y(), 36.6, 1) << "back on the platform";
}

}  // namespace
}  // namespace doors_test
