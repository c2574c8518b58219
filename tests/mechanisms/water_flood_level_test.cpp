// The flooded room of tests/fixtures/scenes/water_flood.json: two valves
// flood it stop by stop through a hub and drain it, the game's crate
// floats up with the water, Tuxa's lookout reacts once the room is full,
// and a restore in the middle of a rise puts everything back at once.

#include <gtest/gtest.h>

#include "characters/character.hpp"
#include "engine/core/time.hpp"
#include "mechanisms/commands/command_hub_controller.hpp"
#include "mechanisms/switches/hydro_switch_controller.hpp"
#include "mechanisms/water/flood_controller.hpp"
#include "mechanisms/water/water_splash_collision.hpp"
#include "water_level_scene.hpp"

namespace mechanisms_test {
namespace {

class FloodLevelTest : public WaterLevelTest {
 protected:
  void SetUp() override {
    WaterLevelTest::SetUp();
    LoadLevel("water_flood");
    Frames(30);  // started and settled on the floor and the water
  }
  static FloodController& Flood() { return Get<FloodController>("Room/Flood"); }
  static HydroSwitchController& Valve(const char* name) { return Get<HydroSwitchController>(name); }
  static float WaterY() { return Flood().water->localPosition().y; }
  static float CrateBottom() { return Object("Caixa").transform().position().y - 40; }
  static WaterSplashCollision& Splash() { return Get<WaterSplashCollision>("Caixa"); }
  static float Tank() { return Object("Tank/Buraco/Agua").GetComponent<engine::Sprite>()->dimensions().y; }
  static RecordingCommand& Alarm() { return Get<RecordingCommand>("Alarm"); }
  // A valve cranked (0.35 s), the jet's fall from 400 units (0.89 s) and
  // the move (2 s), with a little to spare.
  void Crank(const char* valve) {
    Valve(valve).Interact(engine::Value());
    Seconds(0.35 + 0.9 + 2 + 0.2);
  }
};

TEST_F(FloodLevelTest, TheValvesFloodTheRoomStopByStopAndDrainIt) {
  ASSERT_EQ(Flood().State(), 0);
  EXPECT_FLOAT_EQ(Tank(), 50);
  EXPECT_NEAR(CrateBottom(), 0, 3) << "on the water's surface, at the floor";
  ASSERT_TRUE(Splash().onda) << "floating, with its wave";
  EXPECT_EQ(Splash().onda->parent(), Flood().water.get()) << "the wave moves with the water";

  Valve("ValveA").Interact(engine::Value());
  Seconds(0.5);
  EXPECT_TRUE(Flood().fallingGush->isPlaying()) << "the jet falls first";
  EXPECT_TRUE(Valve("ValveA").Shake);
  Seconds(2.95);
  EXPECT_EQ(Flood().State(), 1);
  EXPECT_FLOAT_EQ(WaterY(), 100);
  EXPECT_FLOAT_EQ(Tank(), 25);
  EXPECT_NEAR(CrateBottom(), 100, 3) << "the crate rode up on the water";
  EXPECT_NEAR(Splash().onda->position().y, 100 - 5, 1e-3) << "its wave at the water line";
  EXPECT_FALSE(Valve("ValveA").Shake) << "the valve stops shaking with the water";
  EXPECT_TRUE(Alarm().received.empty()) << "not full yet";

  Crank("ValveB");
  EXPECT_EQ(Flood().State(), 2);
  EXPECT_FLOAT_EQ(Tank(), 0);
  EXPECT_NEAR(CrateBottom(), 200, 3);
  Frames(2);
  EXPECT_EQ(Alarm().received.size(), 1u) << "Tuxa in the lookout's zone and the room full";

  Crank("ValveA");
  EXPECT_EQ(Flood().State(), 1);
  Crank("ValveB");
  EXPECT_EQ(Flood().State(), 0);
  EXPECT_FLOAT_EQ(WaterY(), 0);
  EXPECT_FLOAT_EQ(Tank(), 50);
  EXPECT_NEAR(CrateBottom(), 0, 3) << "down again onto the floor";
  EXPECT_EQ(Alarm().received.size(), 1u);
}

TEST_F(FloodLevelTest, ARestoreMidRiseBringsTheRoomBackAtOnce) {
  Crank("ValveA");
  ASSERT_EQ(Flood().State(), 1);
  SetCheckpoint();

  Valve("ValveB").Interact(engine::Value());
  Seconds(0.35 + 0.9 + 1);  // halfway up to stop 2
  ASSERT_GT(WaterY(), 110);
  ASSERT_LT(WaterY(), 190);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(Flood().State(), 1);
  EXPECT_FLOAT_EQ(WaterY(), 100);
  EXPECT_FLOAT_EQ(Tank(), 25);
  EXPECT_EQ(Get<CommandHubController>("Hub").currentState, 1);
  EXPECT_EQ(Valve("ValveB").currentState, SwitchControllerBase::SwitchStates::Deactivated);
  EXPECT_FALSE(Flood().fallingGush->isPlaying());
  EXPECT_FALSE(Valve("ValveA").Shake);

  Seconds(3);
  EXPECT_EQ(Flood().State(), 1) << "nothing of the cut rise goes on";
  EXPECT_FLOAT_EQ(WaterY(), 100);
  EXPECT_TRUE(Alarm().received.empty());
  EXPECT_TRUE(Char("Tuxa").IsActive()) << "back at her spot, in the lookout's zone";
  Crank("ValveB");
  EXPECT_EQ(Flood().State(), 2) << "and the valve works as before";
  Frames(2);
  EXPECT_EQ(Alarm().received.size(), 1u);
}

}  // namespace
}  // namespace mechanisms_test
