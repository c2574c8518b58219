// The minimap: the strip of the shipped two-section level with its view
// frame and character icons, sections given out of order or without width
// (fixture scenes), and its drag, played through the input layer, pulling
// the pause bar.

#include <gtest/gtest.h>

#include <cmath>

#include "characters/camera/camera_controller.hpp"
#include "hud_level.hpp"

namespace hud_test {
namespace {

class MinimapTest : public HudLevelTest {
 protected:
  static engine::GameObject& Piece(const std::string& name) { return Object(std::string(kMinimapPath) + "/" + name); }
  static Vector3 At(const std::string& name) { return Piece(name).transform().localPosition(); }
  static float Width(const std::string& name) {
    return Piece(name).GetComponentInChildren<engine::Sprite>(true)->dimensions().x;
  }
  static bool Shown(int weight) { return Piece("Character (" + std::to_string(weight) + ")").activeSelf(); }
  static float IconY(int weight) { return At("Character (" + std::to_string(weight) + ")").y; }
};

TEST_F(MinimapTest, TheTwoSectionLevelIsDrawnToScaleWithTheCameraView) {
  StartPlaying();
  // The strip is 900 wide (Start -450, Finish 450); the sections span x
  // -200 to 4680.
  const float ratio = 900.0f / 4880.0f;
  EXPECT_FLOAT_EQ(Minimap().ratio.x, ratio);
  EXPECT_FLOAT_EQ(At("Frame (0)").x, -450);
  EXPECT_FLOAT_EQ(Width("Frame (0)"), ratio * 2880 - 4);
  EXPECT_FLOAT_EQ(At("Frame (1)").x, -450 + ratio * 2880);
  EXPECT_FLOAT_EQ(Width("Frame (1)"), ratio * 2000 - 4);
  EXPECT_FLOAT_EQ(At("Path (0-1)").x, -450 + ratio * 2880 - 5) << "connectors sit in front, over the edges";
  EXPECT_FLOAT_EQ(At("Path (0-1)").z, -1);

  // The camera shows x -200 to 1720: its frame is centred on 760.
  EXPECT_FLOAT_EQ(At("Camera Frame").x, -450 + ratio * 960 - 5);
  EXPECT_FLOAT_EQ(At("Camera Frame").y, -25 - 15);
  EXPECT_FLOAT_EQ(Width("Camera Frame"), ratio * 1920 + 6);
  CameraRig().SetCameraPosition({1000, 500, -100});
  Frames(1);
  EXPECT_FLOAT_EQ(At("Camera Frame").x, -450 + ratio * 1200 - 5) << "it follows the camera";
}

TEST_F(MinimapTest, IconsShowTheVisibleFormsSpreadOverTheFrameInWeightOrder) {
  StartPlaying();
  const float ratio = Minimap().ratio.x;
  // Tuxa, Druv and Qub at a sixth, a half and five sixths of the 50 units.
  EXPECT_TRUE(Shown(1) && Shown(2) && Shown(4));
  EXPECT_FALSE(Shown(3) || Shown(8));
  EXPECT_NEAR(IconY(1), -25 + 50.0f / 6, 1e-3);
  EXPECT_NEAR(IconY(2), -25 + 25, 1e-3);
  EXPECT_NEAR(IconY(4), -25 + 50.0f * 5 / 6, 1e-3);
  EXPECT_NEAR(At("Character (2)").x, -450 + ratio * (Char("Druv").X() + 200), 1e-3);

  // A grouped form has its own icon; a locked character and one outside
  // the open sections have none.
  Char("Tuxa").SetIsActive(false);
  Char("Druv").SetIsActive(false);
  Char("TuxaDruv").SetIsActive(true);
  Frames(1);
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(Shown(1) || Shown(2));
  EXPECT_NEAR(IconY(3), -25 + 12.5f, 1e-3);
  EXPECT_NEAR(IconY(4), -25 + 37.5f, 1e-3);
  Char("TuxaDruv").SetIsLocked(true);
  Char("Qub").SetPosition({3000, 27, Char("Qub").Z()});
  Frames(1);
  EXPECT_FALSE(Shown(3));
  EXPECT_FALSE(Shown(4)) << "section 1 is not open yet";
}

TEST_F(MinimapTest, SectionsOutOfOrderAreDrawnLeftToRightUpToTheRightmostEdge) {
  LoadFixture("hud_minimap_sections");
  Frames(2);
  // Sorted by x: Wide (id 0, 0 to 4500), Middle (id 1), Far (id 2, 3000 to
  // 4000). The strip ends at Wide's edge, not at the last section's.
  EXPECT_FLOAT_EQ(Minimap().ratio.x, 900.0f / 4500.0f);
  EXPECT_FLOAT_EQ(At("Frame (0)").x, -450);
  EXPECT_FLOAT_EQ(At("Frame (1)").x, -450 + 0.2f * 1000);
  EXPECT_FLOAT_EQ(At("Frame (2)").x, -450 + 0.2f * 3000);
  EXPECT_NO_THROW(Piece("Path (0-1)"));
  EXPECT_NO_THROW(Piece("Path (1-2)"));
}

TEST_F(MinimapTest, ASectionWithoutWidthDrawsEverythingAtTheStart) {
  LoadFixture("hud_minimap_zero_width");
  Frames(3);
  EXPECT_FLOAT_EQ(Minimap().ratio.x, 0);
  for (const char* piece : {"Frame (0)", "Camera Frame"}) {
    SCOPED_TRACE(piece);
    EXPECT_TRUE(std::isfinite(At(piece).x));
    EXPECT_TRUE(std::isfinite(Width(piece)));
  }
}

TEST_F(MinimapTest, DraggingTheMinimapDownOpensTheMenuAndDraggingItUpClosesIt) {
  StartPlaying();
  // The minimap hangs under the bar: screen y 940 to 1000 at the middle.
  PlayScript(R"([{ "frame": 0, "type": "drag", "from": [960, 970], "to": [960, 565], "steps": 10 }])");
  Frames(5);
  EXPECT_LT(Menu().BarY(), -100) << "the bar follows the finger down";
  Frames(70);
  EXPECT_TRUE(Menu().IsOpen);
  EXPECT_FLOAT_EQ(Menu().BarY(), -700);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_NEAR(Char("Tuxa").X(), 200, 1) << "the drag was no tap on the level";

  // Open, the minimap hangs 700 lower; pushing it up closes the menu.
  PlayScript(R"([{ "frame": 0, "type": "drag", "from": [960, 270], "to": [960, 665], "steps": 10 }])");
  Frames(80);
  EXPECT_FALSE(Menu().IsOpen);
  EXPECT_FLOAT_EQ(Menu().BarY(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace hud_test
