// A lever opens a door in a level built from data alone: the fixture scene
// played headless with an input script, as a player would play it.

#include <gtest/gtest.h>

#include "doors_level_fixture.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "mechanisms/machines/doors/bridge_controler.hpp"
#include "mechanisms/machines/doors/door_controler.hpp"
#include "mechanisms/switches/switch_controller.hpp"

namespace doors_test {
namespace {

class DoorsLeverScene : public FixtureLevelTest {
 protected:
  DoorsLeverScene() : FixtureLevelTest("doors_lever") {}
};

TEST_F(DoorsLeverScene, TuxaIsStoppedByTheDoorCranksTheLeverAndWalksThrough) {
  ASSERT_TRUE(input().LoadScript(Script("doors_lever.json")));
  auto& door = Component<DoorControler>("Door");
  auto& lever = Component<SwitchController>("Lever");
  auto& dust = Component<engine::ParticleSystem>("Door/PoeiraPorta");
  engine::Transform& gear = Object("Door/Engrenagem10").transform();
  Character& tuxa = Get("Tuxa");

  // Walked at the closed door: the slab stops her short of the far side.
  Frames(290);
  EXPECT_EQ(door.State(), 0);
  EXPECT_NEAR(door.door->position().y, 100, 0.01);
  EXPECT_LT(tuxa.X(), 580);
  EXPECT_GT(tuxa.X(), 500);
  EXPECT_EQ(Sounds("PortaPedra"), 0) << "a door starting Closed is silent";

  // The tap on the lever walks her back; she cranks it and the door slides up.
  const int cranked = FramesUntil([&] { return lever.State() == 1; }, 300);
  ASSERT_LE(cranked, 300);
  EXPECT_NEAR(tuxa.X(), 320, 5);
  EXPECT_EQ(Sounds("Manivela"), 1);
  EXPECT_EQ(Sounds("PortaPedra"), 1);
  Frames(60);
  EXPECT_EQ(door.State(), 0) << "published when the motion completes";
  EXPECT_GT(door.door->position().y, 100);
  EXPECT_TRUE(dust.isPlaying() && dust.emissionEnabled()) << "dust while it moves";
  const int opened = FramesUntil([&] { return door.State() == 1; }, 120);
  EXPECT_NEAR(opened + 60, 120, 2) << "two seconds after the crank";
  EXPECT_NEAR(door.door->position().y, 320, 0.01);
  EXPECT_EQ(Sounds("Batida"), 1);
  EXPECT_FALSE(dust.isPlaying() || dust.emissionEnabled());
  EXPECT_NEAR(gear.eulerAngles().z, 30, 0.01) << "Engrenagem10 turns 30 degrees a motion";

  // Through the open door to the far side.
  Frames(400);
  EXPECT_NEAR(tuxa.X(), 800, 5);
  EXPECT_TRUE(input().scriptFinished());
}

}  // namespace
}  // namespace doors_test

namespace doors_test {
namespace {

class DoorsBridgeScene : public FixtureLevelTest {
 protected:
  DoorsBridgeScene() : FixtureLevelTest("doors_bridge") {}
};

TEST_F(DoorsBridgeScene, TheLeverLowersTheBridgeAndTuxaWalksAcrossTheGap) {
  ASSERT_TRUE(input().LoadScript(Script("doors_bridge.json")));
  auto& bridge = Component<BridgeControler>("Bridge");
  Character& tuxa = Get("Tuxa");
  Frames(10);
  ASSERT_EQ(bridge.State(), 1) << "it starts raised";
  EXPECT_FLOAT_EQ(bridge.left.edgeCollider->size().x, 0);

  const int lowered = FramesUntil([&] { return bridge.State() == 0; }, 280);
  ASSERT_LE(lowered, 280);
  EXPECT_FLOAT_EQ(bridge.left.edge->localPosition().x, 90) << "200 apart, contact points at 10";
  EXPECT_EQ(Sounds("Batida"), 1);

  // Across: she never dips into the gap.
  float lowest = tuxa.Y();
  const int crossed = FramesUntil(
      [&] {
        lowest = std::min(lowest, tuxa.Y());
        return tuxa.X() > 899;
      },
      600);
  EXPECT_LE(crossed, 600);
  EXPECT_NEAR(lowest, 31.6, 1);
  EXPECT_TRUE(input().scriptFinished());
}

TEST_F(DoorsBridgeScene, WithTheBridgeRaisedTuxaFallsIntoTheGap) {
  PlayScript(R"({"events": [{"frame": 20, "type": "tap", "space": "world", "pos": [900, -10]}]})");
  Character& tuxa = Get("Tuxa");
  FramesUntil([&] { return tuxa.Y() < -100; }, 400);
  EXPECT_LT(tuxa.Y(), -100);
  EXPECT_LT(tuxa.X(), 600);
}

}  // namespace
}  // namespace doors_test
