// The reset trigger: back to the checkpoint after its delay (the characters
// to their stored points, the camera to the saved section), a reload when
// the level has no checkpoint yet or when it is set to reload, and a
// trigger gone before its delay has run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "level_flow_scene.hpp"
#include "levelflow/level_trigger_controller.hpp"
#include "levelflow/reset_trigger_controller.hpp"

namespace levelflow_test {
namespace {

class ResetTriggerTest : public LevelFlowTest {
 protected:
  static ResetTriggerController& Reset() { return Get<ResetTriggerController>("PitTrigger"); }
  // Tuxa opens section 1 alone: the checkpoint and her point there.
  static void SolveFirstSection() {
    Get<LevelTriggerController>("SectionTrigger").TargetCharacters = Weights::Tuxa;
    StartPlaying();
    Enter("SectionTrigger/Zone", "Tuxa");
    ASSERT_TRUE(Checkpoints().hasSetCheckpoint());
    Frames(600);  // she walks in, the camera arrives
  }
  // Seconds of game time, in frames.
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(ResetTriggerTest, FallingInRestoresTheCheckpointAfterTheDelay) {
  SolveFirstSection();
  const Vector3 spot = WorldOf("SectionTrigger/Zone/Tuxa");
  int restores = 0;
  Checkpoints().CheckpointLoaded.Subscribe([&] { ++restores; });
  Place("Tuxa", -3500, 32);  // into the pit
  Camera().SetCameraPosition(Vector3(760, 500, -100));
  engine::log::Capture log;
  Frames(2);

  EXPECT_TRUE(log.Contains("reset trigger"));
  ASSERT_EQ(reports, std::vector<std::string>{"checkpoint Reset Trigger"});
  EXPECT_EQ(restores, 0) << "not before the delay";
  Seconds(0.5);
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(loads, 1) << "no reload";
  // Tuxa is back at her point (anchor on the spot); the camera travels back
  // to section 1.
  EXPECT_NEAR(Char("Tuxa").X() + Char("Tuxa").Offset().x, spot.x, 1);
  EXPECT_EQ(Camera().LastSection(), 1);
  Frames(600);
  EXPECT_GT(Camera().CameraPosition().x, 2680);
}

TEST_F(ResetTriggerTest, WithoutACheckpointTheLevelReloadsAfterTheDelay) {
  StartPlaying();
  Enter("PitTrigger/Pit", "Druv");
  EXPECT_EQ(reports, std::vector<std::string>{"reload Reset Trigger"}) << "what will happen is reported";
  Seconds(0.4);
  EXPECT_EQ(loads, 1);
  Seconds(0.2);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(engine::Runtime::Instance().activeScene().name(), kSceneName);
}

TEST_F(ResetTriggerTest, SetToReloadItReloadsEvenWithACheckpoint) {
  SolveFirstSection();
  Reset().ResetTo = ResetTriggerController::Options::Level;
  int restores = 0;
  Checkpoints().CheckpointLoaded.Subscribe([&] { ++restores; });
  Enter("PitTrigger/Pit", "Tuxa");
  EXPECT_EQ(reports, std::vector<std::string>{"reload Reset Trigger"});
  Seconds(0.6);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(restores, 0);
}

TEST_F(ResetTriggerTest, ATriggerGoneBeforeItsDelayDoesNothing) {
  SolveFirstSection();
  int restores = 0;
  Checkpoints().CheckpointLoaded.Subscribe([&] { ++restores; });
  Enter("PitTrigger/Pit", "Tuxa");
  engine::Destroy(&Object("PitTrigger"));
  Seconds(1);
  EXPECT_EQ(restores, 0);
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace levelflow_test
