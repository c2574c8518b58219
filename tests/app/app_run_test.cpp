// The command line and the end of a run: values that name nothing, and a
// screenshot that cannot be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app_fixture.hpp"
#include "engine/core/log.hpp"
#include "engine/io/text_file.hpp"

namespace {

using app_test::AppElsewhere;

TEST(AppOptions, AnEmptyValueIsAnErrorNotTheDefault) {
  for (const char* option : {"--data-dir", "--assets", "--script", "--screenshot", "--report", "--scene", "--lang"}) {
    SCOPED_TRACE(option);
    app::ParseResult parsed = app::ParseOptions({"--headless", option, ""});
    EXPECT_EQ(parsed.error, std::string("Option ") + option + " needs a value, not an empty text");
  }
  EXPECT_TRUE(app::ParseOptions({"--data-dir", "somewhere"}).error.empty());
}

TEST_F(AppElsewhere, AScreenshotThatCannotBeWrittenFailsTheRun) {
  std::filesystem::create_directories(root_ / "shots");
  app::Options options;
  options.scene = "labFase01";
  options.frames = 2;
  options.screenshot = (root_ / "shots").string();  // a folder
  app_ = std::make_unique<app::GameApp>(Defaults(options));
  engine::log::Capture log;
  EXPECT_EQ(app_->Run(), 1);
  EXPECT_TRUE(log.Contains("The screenshot could not be written to " + options.screenshot))
      << testing::PrintToString(log.Texts());
}

// In either mode (a frame count, or a script run to its end) the file of an
// earlier run is replaced, never taken for this run's.
TEST_F(AppElsewhere, AScreenshotReplacesAnEarlierFileInEveryMode) {
  const std::filesystem::path script = root_ / "script.json";
  { std::ofstream(script) << R"([{"frame": 2, "type": "tap", "pos": [10, 10]}])"; }
  for (bool byScript : {false, true}) {
    SCOPED_TRACE(byScript ? "script" : "frames");
    const std::filesystem::path shot = root_ / "shot.png";
    { std::ofstream(shot) << "an earlier run's picture"; }
    app::Options options;
    options.scene = "labFase01";
    options.screenshot = shot.string();
    if (byScript) options.script = script.string();
    else options.frames = 3;
    app_ = std::make_unique<app::GameApp>(Defaults(options));
    EXPECT_EQ(app_->Run(), 0);
    std::optional<std::string> bytes = engine::io::ReadBinaryFile(shot);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 4), "\x89PNG");
    app_.reset();
    engine::Runtime::Reset();
  }
}

}  // namespace
