// The game's look, kept: the selector and the first level of each world,
// started headless as the executable starts them and drawn five seconds
// in, match the pictures under tests/fixtures/golden/.
//
// A change to the look on purpose (a picture, a layout, a level's
// scenery) makes these fail; look at the picture the test leaves in the
// build tree, and when it is what was meant, draw the goldens again:
//
//     TDQ_UPDATE_GOLDEN=1 build/test/tests/app/app_tests --gtest_filter='*GoldenScreens*'

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/golden_picture.hpp"
#include "app_fixture.hpp"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TDQ_SOURCE_DIR) / "tests" / "fixtures" / "golden";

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
  if (test_support::UpdatingGoldens()) {
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "drew " << golden;
  }
  test_support::Picture actual = test_support::LoadPicture(shot), expected = test_support::LoadPicture(golden);
  ASSERT_TRUE(actual) << IMG_GetError();
  ASSERT_TRUE(expected) << "no golden picture " << golden << " (TDQ_UPDATE_GOLDEN=1 draws it)";
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  const int differing = test_support::Compare(*actual, *expected).differingPixels;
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
