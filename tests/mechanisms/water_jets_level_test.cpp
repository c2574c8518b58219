// The jets of tests/fixtures/scenes/water_jets.json: a tap turns on the
// falling jet and the manhole jet, whose cover lifts Tuxa and brings her
// down again; a valve shuts the gated jet down through a hub; restores
// while the lift rises and while the gated jet shuts down.

#include <gtest/gtest.h>

#include "characters/character.hpp"
#include "characters/characters_controller.hpp"
#include "mechanisms/switches/hydro_switch_controller.hpp"
#include "mechanisms/switches/water_tap_controller.hpp"
#include "mechanisms/water/gate_gush_elevator_controler.hpp"
#include "mechanisms/water/gush_controller.hpp"
#include "mechanisms/water/gush_elevator_controler.hpp"
#include "water_level_scene.hpp"

namespace mechanisms_test {
namespace {

// Runs the jets as a level wires them: a test turns a switch, the switch commands its jets after a
// delay, and the moving cover carries whoever stands on it. Each test begins from a freshly loaded
// level with Tuxa already riding the cover. The waits therefore add about 0.35 seconds for the
// switch to the jet's own time.
class JetsLevelTest : public WaterLevelTest {
 protected:
  void SetUp() override {
    WaterLevelTest::SetUp();
    LoadLevel("water_jets");
    Frames(30);  // started, Tuxa settled on the cover
  }
  static GushController& Waterfall() { return Get<GushController>("Waterfall"); }
  static GushElevatorControler& Lift() { return Get<GushElevatorControler>("Lift"); }
  static GateGushElevatorControler& Gated() { return Get<GateGushElevatorControler>("GatedLift"); }
  // Tuxa's origin is 30 above her feet, so feet on the resting cover at 20 mean an origin at 50.
  static float TuxaFeet() { return Char("Tuxa").transform().position().y - 30; }
  static void Turn(SwitchControllerBase& s) { s.Interact(engine::Value()); }
};

TEST_F(JetsLevelTest, TheTapLiftsTuxaOnTheCoverAndTheJetBringsHerDown) {
  ASSERT_EQ(Lift().State(), 0);
  EXPECT_NEAR(TuxaFeet(), 20, 3) << "standing on the cover";
  EXPECT_EQ(Char("Tuxa").Parent(), Lift().manholeCover.get()) << "riding it";
  EXPECT_FALSE(Waterfall().boxCollider->enabled());

  Turn(Get<WaterTapController>("Tap"));
  // Just past the switch's delay of about 0.35 seconds: both jets have started, but the waterfall
  // has not landed yet, so its collider is not checked until the next step.
  Seconds(0.4);
  EXPECT_EQ(Waterfall().State(), 1);
  EXPECT_EQ(Sounds("Jato"), 2) << "the falling jet and the lift's jet";
  Seconds(0.5);
  EXPECT_TRUE(Waterfall().boxCollider->enabled());
  // 2.5 seconds after the turn, which covers the delay and the lift's 2 second rise. The cover has
  // gone up 200, from 20 to 220.
  Seconds(1.6);
  EXPECT_EQ(Lift().State(), 1);
  EXPECT_NEAR(TuxaFeet(), 220, 3) << "lifted with the cover";
  EXPECT_EQ(Sounds("JatoPiano"), 1);

  Turn(Get<WaterTapController>("Tap"));
  Seconds(0.4);
  EXPECT_EQ(Waterfall().State(), 0);
  EXPECT_FALSE(Waterfall().boxCollider->enabled());
  Seconds(2);
  EXPECT_EQ(Lift().State(), 0);
  EXPECT_NEAR(TuxaFeet(), 20, 3) << "down again";
  EXPECT_FALSE(Lift().isShaking);
}

TEST_F(JetsLevelTest, ARestoreWhileTheLiftRisesPutsTuxaAndTheJetsBack) {
  SetCheckpoint();
  Turn(Get<WaterTapController>("Tap"));
  Seconds(0.35 + 1);
  // Makes sure the rise is well under way; otherwise the checks after the restore would pass
  // without a move to cut.
  ASSERT_GT(TuxaFeet(), 60);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(Lift().State(), 0);
  EXPECT_NEAR(Lift().elevatorBase->position().y, 0, 1e-3);
  EXPECT_EQ(Waterfall().State(), 0);
  EXPECT_FALSE(Waterfall().boxCollider->enabled());
  EXPECT_FALSE(Lift().topGush->isPlaying());
  // Longer than what was left of the rise, so a surviving tween or late call would have moved the
  // lift or played the arrival sound by now.
  Seconds(3);
  EXPECT_EQ(Lift().State(), 0) << "nothing of the cut rise goes on";
  EXPECT_NEAR(TuxaFeet(), 20, 3);
  EXPECT_EQ(Sounds("JatoPiano"), 0);
}

TEST_F(JetsLevelTest, TheValveShutsTheGatedJetDownAndARestoreMidwayLeavesItUp) {
  ASSERT_EQ(Gated().State(), 1);
  SetCheckpoint();
  Turn(Get<HydroSwitchController>("Valve"));
  Seconds(0.35 + 2.1);
  // -1 is the shut-down state, below the ordinary stops; the board is then at its closed height of
  // 32.
  EXPECT_EQ(Gated().State(), -1);
  EXPECT_FLOAT_EQ(Gated().boardTiledSprite->dimensions().y, 32);
  EXPECT_TRUE(Gated().isManholeOverGate);

  Turn(Get<HydroSwitchController>("Valve"));
  // The cover lies over the gate, so the gate's opening and the jet's rise share the same 2
  // seconds. One after the other they would need 4.
  Seconds(0.35 + 2.1);
  EXPECT_EQ(Gated().State(), 1) << "the gate opens as the jet rises";

  Turn(Get<HydroSwitchController>("Valve"));
  Seconds(0.35 + 1.5);  // squeezing out
  ASSERT_LT(Gated().gush->localScale().x, 1);
  ASSERT_TRUE(Checkpoints().LoadCheckpoint());
  EXPECT_EQ(Gated().State(), 1);
  EXPECT_FLOAT_EQ(Gated().gush->localScale().x, 1);
  EXPECT_FALSE(Gated().shakeSlowmo);
  EXPECT_FLOAT_EQ(Gated().boardTiledSprite->dimensions().y, 0);
  EXPECT_NEAR(Gated().elevatorBase->position().y, 150, 1e-3);
  Seconds(3);
  EXPECT_EQ(Gated().State(), 1);
}

TEST_F(JetsLevelTest, AGroupRidingTheLiftSplitsWhenItSetsOffButNotWhenItIsPlacedAtOnce) {
  Character& tuxaDruv = Char("TuxaDruv");
  // The two single characters are switched off before their group is switched on, so they are not
  // active beside it and the later checks can tell a split from a group still together.
  Char("Tuxa").SetIsActive(false);
  Char("Druv").SetIsActive(false);
  tuxaDruv.transform().SetPosition({600, 70, tuxaDruv.transform().position().z});
  tuxaDruv.SetIsActive(true);
  Frames(20);
  ASSERT_EQ(tuxaDruv.Parent(), Lift().manholeCover.get());
  // An instant placement must not split the group, or loading a checkpoint would break up the
  // riders. The animated move below is the one that splits them.
  Lift().GoTo(1, true);  // as a restore places it
  Frames(30);
  EXPECT_TRUE(tuxaDruv.IsActive()) << "placed at once: the riders stay together";
  EXPECT_FALSE(Char("Tuxa").IsActive());

  Lift().Execute(nullptr);
  Frames(60);
  EXPECT_FALSE(tuxaDruv.IsActive()) << "split when the lift set off";
  EXPECT_TRUE(Char("Tuxa").IsActive());
  EXPECT_TRUE(Char("Druv").IsActive());
}

}  // namespace
}  // namespace mechanisms_test
