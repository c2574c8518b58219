// Floods: which stop a command picks, when a move publishes its stop, the
// tank, the jet that feeds a flood, checkpoints, and level-data faults.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "mechanisms/switches/hydro_switch_controller.hpp"
#include "mechanisms/water/flood_controller.hpp"
#include "water_scene.hpp"

namespace mechanisms_test {
namespace {

// The index is the stop number and the value is the water height at that stop, so stop 2 is 200.
// Valid stops here run from 0 to 3.
const std::vector<float> kFourStops{0, 100, 200, 300};
const std::vector<std::string> kValveChildren{"ActivatePosition", "DeactivatePosition", "Base", "Base/RegistroSprite"};

class FloodTest : public WaterSceneTest {
 protected:
  static float WaterY(FloodController& f) { return f.water->localPosition().y; }
  // A flood fed from an outlet 260 units up: from stop 0 (y 0, contact
  // point 10 above) the jet falls 250 units.
  FloodController& FedFlood() {
    // The outlet is at 260 and the contact point sits 10 above the water. At stop 1 (y 150) that
    // point is at 160, so the jet is then 100 units long, which is the -100 and 100 / 64 the tests
    // expect.
    auto& f = MakeFlood<FloodController>("Fed", {0, 150}, true, 260);
    valve_ = &MakeSwitch<HydroSwitchController>("Valve", kValveChildren);
    // The flood reaches the valve through this field and sets its Shake while the water moves, so
    // it is linked before the first frame starts the flood.
    f.Switch = T(*valve_);
    return f;
  }
  // Null until FedFlood() has run; a test that builds its flood with MakeFlood must not
  // dereference it.
  HydroSwitchController* valve_ = nullptr;
};

TEST_F(FloodTest, ACommandPicksItsStop) {
  struct Case {
    const char* what;
    engine::ValueMapPtr package;
    int from;
    int to;
  };
  // A null package, an empty one and stop -1 all mean the next stop, counted modulo the list: from
  // 3 of four stops, (3 + 1) % 4 = 0.
  const std::vector<Case> cases{
      {"stop wins over state", Package({{"stop", 2}, {"state", false}}), 0, 2},
      {"state true: the last stop", Package({{"state", true}}), 0, 3},
      {"state false: stop 0", Package({{"state", false}}), 2, 0},
      {"null: the next stop", nullptr, 1, 2},
      {"null wraps from the last stop", nullptr, 3, 0},
      {"stop -1 (a hub's no stop): the next stop", Package({{"stop", -1}}), 1, 2},
      {"an empty package: the next stop", Package({}), 2, 3},
  };
  std::vector<FloodController*> floods;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto& f = MakeFlood<FloodController>("Flood" + std::to_string(i), kFourStops);
    f.StartingStop = cases[i].from;
    floods.push_back(&f);
  }
  // The first frame starts the floods, so StartingStop has to be set before it. One shared run
  // then covers all the cases, since the floods do not affect one another.
  Frames(1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(floods[i]->State(), cases[i].from) << cases[i].what << ": set at once at the start";
    floods[i]->Execute(cases[i].package);
  }
  // A move without a jet takes 2 seconds; the extra 0.1 covers the arrival frame.
  Seconds(2.1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(floods[i]->State(), cases[i].to);
    EXPECT_FLOAT_EQ(WaterY(*floods[i]), kFourStops[static_cast<std::size_t>(cases[i].to)]);
    EXPECT_FLOAT_EQ(floods[i]->fillingWaterSprite->dimensions().y, kFourStops[static_cast<std::size_t>(cases[i].to)]);
  }
}

TEST_F(FloodTest, StopsOutsideTheListAndTheStopItIsAtChangeNothing) {
  auto& f = MakeFlood<FloodController>("Flood", kFourStops);
  f.StartingStop = 1;
  Frames(1);
  // Attached after the starting frame, so what the log holds can come from the commands alone.
  StateLog log(f);
  engine::log::Capture errors;
  // 4 is the first number past the last stop. -2 is used for the low side because -1 is not an
  // error: it asks for the next stop.
  for (int stop : {4, 9, -2}) f.Execute(Package({{"stop", stop}}));
  EXPECT_TRUE(errors.Contains("commanded stop 4 is outside 0 to 3; ignored"));
  EXPECT_TRUE(errors.Contains("commanded stop -2 is outside 0 to 3; ignored"));
  f.Execute(Package({{"stop", 1}}));
  // Checked before time passes; a tween started by mistake could have finished and gone after the
  // wait below.
  EXPECT_TRUE(f.activeTweens().empty()) << "no move to the stop it is at";
  Seconds(2.5);
  EXPECT_EQ(f.State(), 1);
  EXPECT_FLOAT_EQ(WaterY(f), 100);
  EXPECT_TRUE(log.states.empty());
}

TEST_F(FloodTest, AStartingStopOutsideTheListIsClampedAndAFloodWithoutStopsIgnoresCommands) {
  engine::log::Capture errors;
  auto& high = MakeFlood<FloodController>("High", kFourStops);
  high.StartingStop = 7;
  auto& one = MakeFlood<FloodController>("One", {50});
  auto& none = MakeFlood<FloodController>("None", {});
  Frames(1);
  EXPECT_TRUE(errors.Contains("starting stop 7 is outside 0 to 3; it starts at 3"));
  EXPECT_EQ(high.State(), 3);
  EXPECT_FLOAT_EQ(WaterY(high), 300);
  EXPECT_TRUE(errors.Contains("'None': no stops"));

  // With one stop the next is (0 + 1) % 1 = 0, the stop it is at. With no stops there is nothing
  // to count modulo, so the command has to be dropped before that sum.
  one.Execute(nullptr);
  none.Execute(nullptr);
  none.Execute(Package({{"state", true}}));
  Seconds(2.1);
  EXPECT_EQ(one.State(), 0) << "one stop: the next stop is the same one";
  EXPECT_FLOAT_EQ(WaterY(one), 50);
  EXPECT_EQ(none.State(), 0);
}

TEST_F(FloodTest, AMoveReportsItsStopWhenTheWaterArrivesAndANewCommandReplacesIt) {
  auto& f = MakeFlood<FloodController>("Flood", kFourStops);
  Frames(1);
  StateLog log(f);
  f.Execute(Package({{"stop", 3}}));
  Seconds(1);
  EXPECT_EQ(f.State(), 0) << "not yet arrived";
  // Half of the 2 second move to 300 is about 150; the wide range leaves room for easing.
  const float midway = WaterY(f);
  EXPECT_GT(midway, 50);
  EXPECT_LT(midway, 250);
  f.Execute(Package({{"stop", 1}}));
  Frames(1);
  EXPECT_NEAR(WaterY(f), midway, 5) << "the new move starts from where the water is";
  // Just over 2.2 seconds after the first command, when its report would have been due, but about
  // 1.2 seconds into the second move. State 0 here therefore shows that the first report was
  // cancelled and not merely late.
  Seconds(1.2);
  EXPECT_EQ(f.State(), 0) << "the first move's report was dropped with it";
  Seconds(1);
  EXPECT_EQ(f.State(), 1);
  EXPECT_FLOAT_EQ(WaterY(f), 100);
  EXPECT_EQ(log.states, std::vector<int>({1}));

  f.GoTo(2, true);
  EXPECT_EQ(f.State(), 2) << "an instant move reports at once";
  EXPECT_FLOAT_EQ(WaterY(f), 200);
}

TEST_F(FloodTest, TheTankDrainsAsTheRoomFills) {
  auto& f = MakeFlood<FloodController>("Flood", kFourStops);
  engine::GameObject& tank = MakeTank("Tank");
  f.WaterTank = engine::RefTo(tank.transform());
  // The highest stop is 0, so a drain share of height / highest stop would divide by zero. The
  // flood logs this and leaves its tank alone.
  auto& flat = MakeFlood<FloodController>("Flat", {-100, 0});
  engine::GameObject& flatTank = MakeTank("FlatTank");
  flat.WaterTank = engine::RefTo(flatTank.transform());
  engine::log::Capture errors;
  Frames(1);
  EXPECT_TRUE(errors.Contains("'Flat': the highest stop is not above 0"));
  auto level = [](engine::GameObject& t) {
    return t.transform().Find("Buraco/Agua")->gameObject().GetComponent<engine::Sprite>()->dimensions();
  };
  EXPECT_EQ(level(tank), engine::Vector2(50, 50)) << "full at height 0";
  f.GoTo(1, true);
  // The tank loses the share of the highest stop that the water has reached: 100 / 300 leaves two
  // thirds of 50, about 33.3.
  EXPECT_NEAR(level(tank).y, 50.0f * 2 / 3, 1e-3);
  f.GoTo(3, true);
  EXPECT_FLOAT_EQ(level(tank).y, 0) << "empty at the highest stop";

  flat.GoTo(0, true);
  EXPECT_EQ(level(flatTank), engine::Vector2(50, 50)) << "left as it is";
  EXPECT_TRUE(std::isfinite(level(flatTank).y));
}

TEST_F(FloodTest, AFedFloodWaitsForItsJetThenMovesAndReportsAfterTheFallAndTheMove) {
  auto& f = FedFlood();
  Frames(1);
  ASSERT_TRUE(f.gushElevator);
  EXPECT_FALSE(f.gushElevator->gameObject().activeSelf()) << "the jet shows once it runs";
  f.Execute(Package({{"state", true}}));
  Frames(1);
  EXPECT_TRUE(f.gushElevator->gameObject().activeSelf());
  EXPECT_TRUE(f.fallingGush->isPlaying());
  EXPECT_TRUE(f.risingGush->isPlaying());
  EXPECT_FALSE(f.topGush->isPlaying());
  EXPECT_TRUE(valve_->Shake) << "the valve shakes while the water moves";

  // The fall: sqrt(2 x 250 / 1000) = 0.707 s; the foam starts 0.2 s early.
  Seconds(0.45);
  EXPECT_FALSE(f.topGush->isPlaying());
  Seconds(0.1);
  EXPECT_TRUE(f.topGush->isPlaying());
  EXPECT_FLOAT_EQ(WaterY(f), 0) << "the water waits for the jet";
  // The fall has just ended and the water has begun to rise, so the front is a little above -250,
  // hence the tolerance of 3.
  Seconds(0.2);
  EXPECT_NEAR(f.elevatorBase->localPosition().y, -250, 3);
  // The jet's drawn length carries on from the fall (250 units), it does
  // not snap to the end of the move.
  EXPECT_NEAR(f.gushRenderers.Length(), 250.0f / 64, 0.15);

  // The report is due after the fall and the move, 0.707 + 2 = 2.707 seconds. The checks stand on
  // either side of that.
  Seconds(1.85);  // 2.65 s in
  EXPECT_EQ(f.State(), 0);
  Seconds(0.1);
  EXPECT_EQ(f.State(), 1);
  EXPECT_FLOAT_EQ(WaterY(f), 150);
  EXPECT_NEAR(f.elevatorBase->localPosition().y, -100, 1e-3) << "the front stays at the water";
  EXPECT_NEAR(f.gushRenderers.Length(), 100.0f / 64, 1e-3);
  EXPECT_TRUE(f.gushElevator->gameObject().activeSelf());
  EXPECT_FALSE(f.transform().Find("Jato/JatoAgua/SombraJato")->gameObject().activeSelf());
  EXPECT_FALSE(f.fallingGush->isPlaying());
  EXPECT_FALSE(f.topGush->isPlaying());
  EXPECT_FALSE(valve_->Shake) << "the wheel stops shaking";
}

TEST_F(FloodTest, AStopAboveTheOutletIsReportedAndReachedAtOnce) {
  engine::log::Capture errors;
  // Stop 1 puts the contact point at 160, which is 60 above the outlet at 100. The drop is
  // negative and its square root would not be a number, which is why the front is checked for
  // being finite.
  auto& f = MakeFlood<FloodController>("Fed", {0, 150}, true, 100);
  Frames(1);
  EXPECT_TRUE(errors.Contains("stop 1 lies above the jet's outlet"));
  f.GoTo(1, false);
  Seconds(1);
  f.GoTo(0, false);  // the jet falls from the outlet onto stop 1, above it
  Frames(1);
  const engine::Vector3 front = f.elevatorBase->localPosition();
  EXPECT_TRUE(std::isfinite(front.y));
  EXPECT_NEAR(front.y, 60, 0.5) << "fallen at once, then following the water";
  // Leaves about 0.1 seconds beyond the 2 second move, so a fall time wrongly added for the
  // negative drop would show as a late report.
  Seconds(2.1);
  EXPECT_EQ(f.State(), 0);
}

TEST_F(FloodTest, ARestoreMidMovePlacesTheWaterAtTheStopBeingMovedToAndLeavesNothingRunning) {
  auto& f = FedFlood();
  Frames(1);
  f.Execute(Package({{"stop", 1}}));
  // Past the 0.707 second fall and into the rise: State() is still 0, while the checkpoint already
  // stores the target, 1.
  Seconds(1.5);
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(f.cpStop, 1);
  EXPECT_EQ(f.CheckpointState(), 1) << "the state the restore will apply";
  Seconds(1.5);
  ASSERT_EQ(f.State(), 1);
  f.Execute(Package({{"stop", 0}}));
  // Leaves the way back to stop 0 unfinished, so the restore has a running move to cut.
  Seconds(1.5);

  StateLog log(f);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(f.State(), 1);
  EXPECT_FLOAT_EQ(WaterY(f), 150);
  EXPECT_EQ(log.restored, std::vector<int>({1}));
  EXPECT_TRUE(log.states.empty()) << "a restore raises no StateChanged";
  EXPECT_FALSE(f.fallingGush->isPlaying());
  EXPECT_FALSE(f.risingGush->isPlaying());
  EXPECT_FALSE(f.topGush->isPlaying());
  // The drops in the air are cleared as well; stopping the emission alone would leave them falling
  // after the restore.
  EXPECT_EQ(f.fallingGush->particleCount(), 0);
  EXPECT_FALSE(f.transform().Find("Jato/JatoAgua/SombraJato")->gameObject().activeSelf());
  EXPECT_NEAR(f.elevatorBase->localPosition().y, -100, 1e-3) << "the jet's front at the restored water";
  EXPECT_FALSE(valve_->Shake);
  Seconds(4);
  EXPECT_EQ(f.State(), 1);
  EXPECT_TRUE(log.states.empty()) << "nothing of the cut move reports later";
}

TEST_F(FloodTest, ACommandThatIgnoresCheckpointsSavesTheStartingStop) {
  auto& f = MakeFlood<FloodController>("Flood", kFourStops);
  f.StartingStop = 1;
  Frames(1);
  f.Execute(Package({{"stop", 3}, {"@ignoreCheckpoint", "true"}}));
  Seconds(2.1);
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(f.cpStop, 1);
  // From stop 3 this wraps to 0. With the flag still set, the next checkpoint stores the starting
  // stop 1, and the restore brings the water to 100 although it stood at 0.
  f.Execute(nullptr);  // a null command leaves the flag
  Seconds(2.1);
  EXPECT_EQ(f.State(), 0);
  Checkpoints().SetCheckpoint();
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(f.State(), 1);
  EXPECT_FLOAT_EQ(WaterY(f), 100);
  // A package without the flag's key resets it, so the checkpoint stores the commanded stop again.
  f.Execute(Package({{"stop", 2}}));  // clears it
  Seconds(2.1);
  Checkpoints().SetCheckpoint();
  EXPECT_EQ(f.cpStop, 2);
}

}  // namespace
}  // namespace mechanisms_test
