// The game's look, kept: the selector and the first level of each world,
// started headless as the executable starts them and drawn five seconds
// in, match the pictures under tests/fixtures/golden/.
//
// A change to the look on purpose (a picture, a layout, a level's
// scenery) makes these fail; look at the picture written beside the test,
// and when it is what was meant, draw the goldens again:
//
//     TDQ_UPDATE_GOLDEN=1 build/test/tests/app/app_tests --gtest_filter='*GoldenScreens*'

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app_fixture.hpp"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures" / "golden";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface LoadRgba(const std::filesystem::path& path) {
  Surface raw(IMG_Load(path.string().c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Pixels whose colour differs by more than a faint shade in any channel.
int DifferingPixels(const SDL_Surface& a, const SDL_Surface& b) {
  int differing = 0;
  for (int y = 0; y < a.h; ++y) {
    const Uint8* ra = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
    const Uint8* rb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
    for (int x = 0; x < a.w * 4; x += 4)
      if (std::abs(ra[x] - rb[x]) > 48 || std::abs(ra[x + 1] - rb[x + 1]) > 48 || std::abs(ra[x + 2] - rb[x + 2]) > 48)
        ++differing;
  }
  return differing;
}

class GoldenScreens : public app_test::AppElsewhere, public testing::WithParamInterface<const char*> {};

TEST_P(GoldenScreens, TheSceneLooksAsItsGoldenPicture) {
  const std::string scene = GetParam();
  const std::filesystem::path shot = root_ / (scene + ".png");
  app::Options options;
  options.scene = scene;
  options.frames = 300;  // past the level title and the menu's opening
  options.seed = 1;
  options.screenshot = shot.string();
  app_ = std::make_unique<app::GameApp>(Defaults(options));
  ASSERT_EQ(app_->Run(), 0);

  const std::filesystem::path golden = kGolden / (scene + ".png");
  if (std::getenv("TDQ_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "drew " << golden;
  }
  Surface actual = LoadRgba(shot), expected = LoadRgba(golden);
  ASSERT_TRUE(actual) << IMG_GetError();
  ASSERT_TRUE(expected) << "no golden picture " << golden << " (TDQ_UPDATE_GOLDEN=1 draws it)";
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  const int differing = DifferingPixels(*actual, *expected);
  if (differing >= actual->w * actual->h / 200) {
    // Kept in the build tree, for a look.
    const std::filesystem::path kept = std::filesystem::path(TDQ_TEST_OUTPUT_DIR) / ("golden-actual-" + scene + ".png");
    std::error_code ec;
    std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing, ec);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; this run drew " << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GoldenScreens,
                         testing::Values("SeletorFasesMundial", "labFase01", "esgotoFase01", "aeroFase01"));

}  // namespace
