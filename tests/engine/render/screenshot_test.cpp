#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/clipped_sprite.hpp"
#include "engine/render/display.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sliced_sprite.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/tiled_sprite.hpp"
#include "../../support/golden_picture.hpp"
#include "render_test_support.hpp"

using namespace engine;
using engine::render::Display;

namespace {

constexpr int kHudLayer = 9;
const std::filesystem::path kGolden = TDQ_SOURCE_DIR "/tests/fixtures/golden/render_demo.png";

using test_support::LoadPicture;
using test_support::Picture;

SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
  const Uint8* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

class ScreenshotTest : public engine::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    shot = std::filesystem::temp_directory_path() / ("tdq_render_" + std::to_string(::getpid()) + ".png");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(shot, ec);
    RenderTest::TearDown();
  }

  template <class S = Sprite>
  S& AddSprite(const std::string& name, const std::string& frame, Vector3 position, Vector3 scale = {1, 1, 1}) {
    S& s = Make(name, position).template AddComponent<S>();
    s.SetSprite("render_demo", frame);
    s.SetScale(scale);
    return s;
  }

  // The little scene of the golden picture: a level camera over a ground
  // panel, crates, a flat character, a chain and a title; a HUD camera on
  // top with its own layer.
  void BuildScene() {
    GameObject& camObject = Make("Main Camera", {960, 540, -100});
    camObject.SetTag("MainCamera");
    Camera& main = camObject.AddComponent<Camera>();
    main.backgroundColor = Color(0.55f, 0.75f, 0.95f);
    main.cullingMask = ~(1 << kHudLayer);

    auto& ground = AddSprite<SlicedSprite>("Ground", "Panel", {0, 0, 10}, {1, 1, 1});
    ground.SetDimensions({1920, 200});
    AddSprite("Crate", "Crate", {400, 264, 0}, {4, 4, 1});
    auto& half = AddSprite<ClippedSprite>("HalfCrate", "Crate", {1100, 264, 0}, {4, 4, 1});
    half.SetClipRect({0, 0, 0.5f, 1});
    AddSprite("Tuxa", "Tuxa", {800, 200, 5}, {2, 2, 1});
    auto& druv = AddSprite("Druv", "Tuxa", {470, 200, -5}, {2, 1.5f, 1});
    druv.SetSprite("Druv");  // not in the collection: flat, by its name
    druv.SetColor({1, 0.3f, 0.3f, 0.6f});
    auto& chain = AddSprite<TiledSprite>("Chain", "Link", {1500, 1040, 2}, {3, 3, 1});
    chain.SetAnchor(SpriteAnchor::UpperCenter);
    chain.SetDimensions({16, 200});
    // Behind the ground (larger z is farther): seen only faintly through
    // the panel's translucent middle.
    AddSprite("Buried", "Crate", {1700, 100, 50}, {2, 2, 1});

    TextMesh& title = Make("Title", {960, 820, 0}).AddComponent<TextMesh>();
    title.SetText("Tuxa, Druv & Qub");
    title.Commit();
    title.SetSize(110);
    title.SetUseGradient(true);
    title.SetColor({1, 0.95f, 0.2f, 1});
    title.SetColor2({0.95f, 0.35f, 0.05f, 1});

    // A HUD-layer object inside the level camera's view: only the HUD
    // camera may draw it, and it looks elsewhere.
    GameObject& stray = Make("Stray", {960, 540, -50});
    stray.SetLayer(kHudLayer);
    auto& straySprite = stray.AddComponent<Sprite>();
    straySprite.SetSprite("render_demo", "Tuxa");
    straySprite.SetColor({1, 0, 1, 1});
    straySprite.SetScale({30, 12, 1});

    GameObject& hudObject = Make("HudCamera", {10960, 540, -100});
    Camera& hud = hudObject.AddComponent<Camera>();
    hud.depth = 1;
    hud.clearFlags = Camera::ClearFlags::DepthOnly;
    hud.cullingMask = 1 << kHudLayer;
    GameObject& score = Make("Score", {10040, 1020, 0}, &hudObject.transform());
    score.transform().SetPosition({10040, 1020, 0});
    score.SetLayer(kHudLayer);
    TextMesh& scoreText = score.AddComponent<TextMesh>();
    scoreText.SetTextNow("Score 120");
    scoreText.SetAnchor(SpriteAnchor::UpperLeft);
    scoreText.SetSize(56);
    scoreText.SetColor({1, 1, 1, 1});
    GameObject& button = Make("Button", {11800, 940, 0});
    button.SetLayer(kHudLayer);
    auto& b = button.AddComponent<Sprite>();
    b.SetSprite("hud_sem_arte", "Pausa");
    b.SetScale({2, 2, 1});
  }

  std::filesystem::path shot;
};

TEST_F(ScreenshotTest, HeadlessRunWritesTheGoldenScene) {
  Display& display = Display::Get();
  ASSERT_TRUE(display.Open({.headless = true, .width = 480, .height = 270}));
  BuildScene();
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(display.framesDrawn(), 0);  // headless: nothing drawn unasked

  bool reported = false;
  display.ScreenshotWritten.Subscribe([&](const std::filesystem::path& p, bool ok) {
    reported = ok && p == shot;
  });
  display.RequestScreenshot(shot);
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_TRUE(reported);
  EXPECT_FALSE(display.screenshotPending());
  EXPECT_EQ(display.framesDrawn(), 1);

  Picture actual = LoadPicture(shot);
  ASSERT_TRUE(actual) << IMG_GetError();
  ASSERT_EQ(actual->w, 480);
  ASSERT_EQ(actual->h, 270);

  // What a player must see, checked pixel by pixel: the sky, the crate's
  // wood (its centre is the cross brace), the ground panel, no stray HUD
  // object in the level view.
  SDL_Color sky = PixelAt(*actual, 240, 100);
  EXPECT_NEAR(sky.b, 242, 3);
  SDL_Color wood = PixelAt(*actual, 100 + 4, 203 - 4);
  EXPECT_GT(wood.r, wood.b + 60) << int(wood.r) << "," << int(wood.g) << "," << int(wood.b);
  SDL_Color ground = PixelAt(*actual, 240, 260);
  EXPECT_GT(ground.b, ground.r);
  int magenta = 0;
  for (int y = 0; y < actual->h; ++y)
    for (int x = 0; x < actual->w; ++x) {
      SDL_Color c = PixelAt(*actual, x, y);
      if (c.r > 200 && c.g < 60 && c.b > 200) ++magenta;
    }
  EXPECT_EQ(magenta, 0);

  if (test_support::UpdatingGoldens()) {
    std::filesystem::copy_file(shot, kGolden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture rewritten: " << kGolden;
  }
  Picture golden = LoadPicture(kGolden);
  ASSERT_TRUE(golden) << "no golden picture at " << kGolden << " (run with TDQ_UPDATE_GOLDEN=1 to make it)";
  ASSERT_EQ(golden->w, actual->w);
  ASSERT_EQ(golden->h, actual->h);
  // Font and filtering details may move a few pixels; the scene may not.
  const test_support::PictureDifference diff = test_support::Compare(*actual, *golden);
  EXPECT_LT(diff.meanChannel, 2.0);
  EXPECT_LT(diff.differingPixels, actual->w * actual->h / 200);  // under 0.5 %
}

// Each scene shows one vector picture across the middle of the screen.
TEST_F(ScreenshotTest, PicturesAreHeldOnceAndLetGoWithTheSceneThatLastShowedThem) {
  Display& display = Display::Get();
  ASSERT_TRUE(display.Open({.headless = true, .width = 320, .height = 180}));
  SpriteCollection& vectors = SpriteAssets::Instance().Collection("vector_demo");
  auto show = [&](const std::string& frame) {
    Make("Camera", {960, 540, -100}).AddComponent<Camera>().backgroundColor = Color(0, 0, 0);
    Sprite& s = Make(frame, {960, 540, 0}).AddComponent<Sprite>();
    s.SetSprite("vector_demo", frame);
    s.SetScale({40, 40, 1});
    ASSERT_TRUE(display.SaveScreenshot(shot));
  };
  const render::Image& badge = *vectors.Frame(vectors.FindId("Badge"))->image;
  const std::size_t source = static_cast<std::size_t>(std::filesystem::file_size(badge.path()));

  show("Badge");
  EXPECT_EQ(display.picturesHeld(), 1u);
  // The texture holds the pixels; the picture keeps only its source.
  EXPECT_LE(badge.bytesHeld(), source + 32);

  // The next scene may show what the last frame showed (it is kept) ...
  Runtime::Instance().NewEmptyScene("Second");
  EXPECT_EQ(display.picturesHeld(), 1u);
  show("Boxed");
  EXPECT_EQ(display.picturesHeld(), 2u);
  // ... but a picture that no frame since has shown goes with the scene.
  Runtime::Instance().NewEmptyScene("Third");
  EXPECT_EQ(display.picturesHeld(), 1u);

  // Shown again, it is rasterised anew: red on its left, blue on its right
  // (it stands on its pivot, the middle of its lower edge).
  show("Badge");
  Picture p = LoadPicture(shot);
  ASSERT_TRUE(p);
  SDL_Color left = PixelAt(*p, 160 - 60, 60), right = PixelAt(*p, 160 + 60, 60);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 50);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 50);
}

TEST_F(ScreenshotTest, OtherAspectsAreLetterboxed) {
  Display& display = Display::Get();
  display.Open({.headless = true, .width = 400, .height = 300});
  BuildScene();
  ASSERT_TRUE(display.SaveScreenshot(shot));
  Picture p = LoadPicture(shot);
  ASSERT_TRUE(p);
  // 16:9 in 4:3: bars of 37.5 pixels above and below.
  for (int x : {0, 200, 399}) {
    SDL_Color top = PixelAt(*p, x, 10), bottom = PixelAt(*p, x, 290);
    EXPECT_EQ(top.r + top.g + top.b, 0);
    EXPECT_EQ(bottom.r + bottom.g + bottom.b, 0);
  }
  SDL_Color inside = PixelAt(*p, 200, 60);  // the sky
  EXPECT_GT(inside.b, 200);
  // Window coordinates map onto the design frame through the bars.
  Vector2 s = display.WindowToScreen({200, 150});
  EXPECT_NEAR(s.x, 960, 1e-3);
  EXPECT_NEAR(s.y, 540, 1e-3);
  s = display.WindowToScreen({0, 37.5f});
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(s.y, 1080, 1e-3);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsReportedNotHidden) {
  log::Capture capture;
  Display& display = Display::Get();
  BuildScene();
  bool reportedOk = true;
  display.ScreenshotWritten.Subscribe([&](const std::filesystem::path&, bool ok) { reportedOk = ok; });
  display.RequestScreenshot("/nonexistent-folder/shot.png");
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_FALSE(reportedOk);
  EXPECT_TRUE(capture.Contains("Cannot write the screenshot /nonexistent-folder/shot.png"));
}

TEST_F(ScreenshotTest, AWindowOpensOnTheDummyVideoDriver) {
  // The test runner sets SDL_VIDEODRIVER=dummy: a window without a screen.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  Display& display = Display::Get();
  ASSERT_TRUE(display.Open({.headless = false, .width = 320, .height = 180, .vsync = false}));
  EXPECT_TRUE(display.windowed());
  EXPECT_NE(display.window(), nullptr);
  BuildScene();
  Runtime::Instance().Frame(1.0 / 60);
  Runtime::Instance().Frame(1.0 / 60);
  EXPECT_EQ(display.framesDrawn(), 2);
  display.RequestScreenshot(shot);
  Runtime::Instance().Frame(1.0 / 60);
  Picture p = LoadPicture(shot);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->w, 320);
  display.Close();
  EXPECT_FALSE(display.windowed());
}

}  // namespace
