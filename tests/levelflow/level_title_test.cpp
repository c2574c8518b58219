// The level's title intro: the board lands on the HUD's centre, the leaves
// and the hit come as it lands, it tilts, and its exit starts FallTime +
// RotateDelay + 0.2 x RotateTime after the start; when the exit ends the
// board is gone and the HUD is told to come in.

#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "level_flow_scene.hpp"
#include "levelflow/level_name_trigger_controller.hpp"

namespace levelflow_test {
namespace {

class LevelTitleTest : public LevelFlowTest {};

TEST_F(LevelTitleTest, TheBoardDropsTiltsAndLeavesThenTheHudComesIn) {
  auto& title = Get<LevelNameTriggerController>("LevelTitle");
  int finished = 0;
  title.IntroFinished.Subscribe([&] { ++finished; });
  engine::GameObject& board = Object("HudCamera/NameBoard");
  const float startX = board.transform().position().x;

  Frames(1);  // the intro starts with the level
  ASSERT_TRUE(board.activeSelf());
  EXPECT_EQ(Get<engine::TextMesh>("HudCamera/NameBoard/Title").shownText(), "Lab 1");
  auto& leaves = Get<engine::ParticleSystem>("HudCamera/NameBoard/ExplodeFolha");
  EXPECT_FALSE(leaves.isPlaying());

  const engine::Rect hud = Camera().GetHudCamBoundaries();
  const Vector3 landing(hud.center().x, hud.center().y - 40, 0);  // minus the "Offset" anchor
  Frames(60);  // 1 s in: landed
  EXPECT_TRUE(leaves.isPlaying()) << "the leaves burst at 0.7 s";
  EXPECT_NEAR(board.transform().position().x, landing.x, 0.5);
  EXPECT_NEAR(board.transform().position().y, landing.y, 0.5);
  EXPECT_NEAR(board.transform().localScale().x, 1, 1e-3);

  Frames(40);  // 1.67 s: tilting, not leaving yet
  EXPECT_GT(board.transform().localEulerAngles().z, 0);
  EXPECT_NEAR(board.transform().position().y, landing.y, 0.5);
  Frames(6);  // 1.77 s: on its way down
  EXPECT_LT(board.transform().position().y, landing.y - 0.1);
  EXPECT_EQ(finished, 0);

  Frames(60);  // past 2.7 s: gone below the screen
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(board.activeSelf());
  EXPECT_NEAR(board.transform().position().x, startX, 0.5) << "it falls straight down from where it began";
  EXPECT_NEAR(board.transform().position().y, hud.y - 150, 0.5);
}

}  // namespace
}  // namespace levelflow_test
