/*
 * Logs events and compares the copy kept in memory with the file, which takes one JSON object per
 * line. Both keep the order of events and parameters, and number types survive the writing. File
 * output can be switched off, and a file that cannot be written costs the lines but not the events
 * in memory.
 */
#include "platform/analytics/analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "service_fixture.hpp"

namespace platform {
namespace {

using AnalyticsTest = ServiceTest;

// A missing file gives an empty list, not an error, so callers check the size or use at().
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(AnalyticsTest, EventsAreKeptInOrderAndAppendedAsJsonLines) {
  Analytics& a = Analytics::Instance();
  a.LogEvent("level_completed_labFase03");
  a.LogEvent("level_completed", {{"world", 1},
                                 {"level_name", "labFase03"},
                                 {"final_score", 900},
                                 {"is_best_score", "Yes"},
                                 {"complete_time", 12.5}});
  ASSERT_EQ(a.Events().size(), 2u);
  EXPECT_EQ(a.Events()[0], (AnalyticsEvent{"level_completed_labFase03", {}}));
  // A plain int is stored as a 64-bit integer, hence the explicit type in the comparison.
  EXPECT_EQ(a.Events()[1].parameters[0], AnalyticsParameter("world", std::int64_t{1}));
  EXPECT_EQ(a.Events()[1].parameters[4].value, AnalyticsParameter::Value(12.5));

  EXPECT_EQ(a.LogFile(), dir() / "analytics.jsonl");
  std::vector<std::string> lines = Lines(a.LogFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"event":"level_completed_labFase03","parameters":{}})");
  // Parsed as ordered_json because the default json type sorts its keys, which would hide the
  // order being tested.
  auto second = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(second["event"], "level_completed");
  std::vector<std::string> names;
  for (auto& [k, v] : second["parameters"].items()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"world", "level_name", "final_score", "is_best_score", "complete_time"}));
  EXPECT_TRUE(second["parameters"]["world"].is_number_integer());
  EXPECT_TRUE(second["parameters"]["complete_time"].is_number_float());

  // A later run appends to the same file.
  a.Reset();
  a.LogEvent("invalid_data_scheme");
  EXPECT_EQ(Lines(dir() / "analytics.jsonl").size(), 3u);
}

TEST_F(AnalyticsTest, AFloatParameterIsADoubleEvenWhenWhole) {
  Analytics::Instance().LogEvent("puzzle_completed", {{"section_id", 2.0f}});
  // Compared as text, since 2.0 and 2 would be equal as numbers.
  EXPECT_EQ(Lines(dir() / "analytics.jsonl").at(0), R"({"event":"puzzle_completed","parameters":{"section_id":2.0}})");
}

TEST_F(AnalyticsTest, MemoryOnlyAndAnUnwritableFile) {
  Analytics& a = Analytics::Instance();
  a.SetFileOutput(false);
  a.LogEvent("reward_collected", {{"reward", 500}});
  EXPECT_FALSE(std::filesystem::exists(dir() / "analytics.jsonl"));

  a.SetFileOutput(true);
  std::filesystem::create_directory(dir() / "blocked.jsonl");  // a directory cannot be appended to
  a.SetLogFile(dir() / "blocked.jsonl");
  engine::log::Capture capture;
  a.LogEvent("checkpoint_restored");
  a.LogEvent("level_reloaded");
  // Two events fail to be written, but the warning is not repeated for the second.
  EXPECT_EQ(capture.Texts(engine::log::Level::Warning).size(), 1u);  // reported once
  // One event logged with file output off and two whose write failed: memory keeps all three.
  EXPECT_EQ(a.Events().size(), 3u);
}

}  // namespace
}  // namespace platform
