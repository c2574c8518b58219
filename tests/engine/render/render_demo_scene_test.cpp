/*
 * Loads a scene from fixture data, draws one frame without a window and compares the screenshot
 * with a stored picture. The fixture points the resource root and the scene factory at the
 * fixtures folder before the test loads anything. A few components are checked first, so a loading
 * fault is told apart from a drawing fault.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/layer_table.hpp"
#include "engine/io/resources.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "../../support/golden_picture.hpp"
#include "render_test_support.hpp"

using namespace engine;

namespace {

const std::filesystem::path kFixtures = TDQ_SOURCE_DIR "/tests/fixtures";

class RenderDemoScene : public engine::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The layer table is shared by the whole process, so it is reset to keep layers from earlier
    // tests out of this one.
    io::LayerTable::Current() = io::LayerTable();
    io::Resources::SetRoot(kFixtures);
    Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return io::SceneLoader(kFixtures).Load(name, index).scene;
    });
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's screenshot.
    shot = std::filesystem::temp_directory_path() / ("tdq_render_scene_" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code this does not throw when the file was never written, so the base clean-up
    // still runs.
    std::filesystem::remove(shot, ec);
    RenderTest::TearDown();
  }
  std::filesystem::path shot;
};

// The fixture scene file describes the scene of the golden picture: loaded
// from data and run headless, it draws the same picture.
TEST_F(RenderDemoScene, SceneFileDrawsTheGoldenPicture) {
  ASSERT_TRUE(Runtime::Instance().LoadSceneNow("render_demo"));
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name(), "Main Camera");
  // Layer 9 is outside the main camera's mask, which shows that the mask came from the scene file.
  EXPECT_FALSE(main->Sees(9));
  auto* chain = FindGameObject("Chain")->GetComponent<Sprite>();
  EXPECT_EQ(chain->kind(), Sprite::Kind::Tiled);
  EXPECT_EQ(chain->anchor(), SpriteAnchor::UpperCenter);
  EXPECT_EQ(FindGameObject("Title")->GetComponent<TextMesh>()->shownText(), "Tuxa, Druv & Qub");

  render::Display& display = render::Display::Get();
  display.Open({.headless = true, .width = 480, .height = 270});
  // Asked for before the frame, since it is that frame that gets saved.
  display.RequestScreenshot(shot);
  Runtime::Instance().Frame(1.0 / 60);

  test_support::Picture actual = test_support::LoadPicture(shot);
  test_support::Picture golden = test_support::LoadPicture(kFixtures / "golden" / "render_demo.png");
  ASSERT_TRUE(actual && golden);
  ASSERT_EQ(actual->w, golden->w);
  ASSERT_EQ(actual->h, golden->h);
  // Tolerates small differences in less than half a percent of the pixels: at 480 x 270, fewer
  // than 648 of 129600.
  EXPECT_LT(test_support::Compare(*actual, *golden).differingPixels, actual->w * actual->h / 200);
}

}  // namespace
