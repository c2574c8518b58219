#include <SDL.h>
#include <SDL_image.h>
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
#include "render_test_support.hpp"

using namespace engine;

namespace {

const std::filesystem::path kFixtures = TDQ_SOURCE_DIR "/tests/fixtures";

class RenderDemoScene : public engine::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    io::LayerTable::Current() = io::LayerTable();
    io::Resources::SetRoot(kFixtures);
    Runtime::Instance().SetSceneFactory([](const std::string& name, int index) {
      return io::SceneLoader(kFixtures).Load(name, index).scene;
    });
    shot = std::filesystem::temp_directory_path() / ("tdq_render_scene_" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    std::error_code ec;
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
  EXPECT_FALSE(main->Sees(9));
  auto* chain = FindGameObject("Chain")->GetComponent<Sprite>();
  EXPECT_EQ(chain->kind(), Sprite::Kind::Tiled);
  EXPECT_EQ(chain->anchor(), SpriteAnchor::UpperCenter);
  EXPECT_EQ(FindGameObject("Title")->GetComponent<TextMesh>()->shownText(), "Tuxa, Druv & Qub");

  render::Display& display = render::Display::Get();
  display.Open({.headless = true, .width = 480, .height = 270});
  display.RequestScreenshot(shot);
  Runtime::Instance().Frame(1.0 / 60);

  SDL_Surface* a = IMG_Load(shot.string().c_str());
  SDL_Surface* g = IMG_Load((kFixtures / "golden" / "render_demo.png").string().c_str());
  ASSERT_TRUE(a && g);
  SDL_Surface* ac = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* gc = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(a);
  SDL_FreeSurface(g);
  ASSERT_EQ(ac->w, gc->w);
  ASSERT_EQ(ac->h, gc->h);
  int differing = 0;
  for (int y = 0; y < ac->h; ++y) {
    const Uint8* ra = static_cast<const Uint8*>(ac->pixels) + y * ac->pitch;
    const Uint8* rg = static_cast<const Uint8*>(gc->pixels) + y * gc->pitch;
    for (int x = 0; x < ac->w * 4; x += 4)
      if (std::abs(ra[x] - rg[x]) > 48 || std::abs(ra[x + 1] - rg[x + 1]) > 48 || std::abs(ra[x + 2] - rg[x + 2]) > 48)
        ++differing;
  }
  EXPECT_LT(differing, ac->w * ac->h / 200);
  SDL_FreeSurface(ac);
  SDL_FreeSurface(gc);
}

}  // namespace
