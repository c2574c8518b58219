// The analytics reports: event names, parameter names, kinds and order as
// the back end receives them.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/mobile_analytics_manager.hpp"
#include "save_test_fixture.hpp"

namespace {

using tdq_test::SaveServicesTest;
using Assets::Scripts::Managers::AnalyticsManager;
using Assets::Scripts::Managers::MobileAnalyticsManager;
using Assets::Scripts::Model::RateUsResult;
using Assets::Scripts::Model::ScoreInfo;
using platform::AnalyticsEvent;
using P = platform::AnalyticsParameter;

// Every test starts from this state, so a report made without further set-up names "labFase03" as
// its level and gives 12.5 as its time. The expected values below rely on both.
class AnalyticsEventsTest : public SaveServicesTest {
 protected:
  void SetUp() override {
    SaveServicesTest::SetUp();
    // In "labFase03", 12.5 s of game time after it loaded.
    engine::Runtime::Instance().NewEmptyScene("labFase03", 4);
    // The clock is moved by hand and no frame runs, so the elapsed time is exactly 12.5. That
    // number, like 4.25, 8.5 and 2.5 further down, has an exact binary form, which lets the tests
    // compare times for equality without a tolerance.
    engine::Runtime::Instance().time().time += 12.5;
  }
  // The service is fetched from the registry on each call and no reference to it is kept in the
  // fixture.
  static AnalyticsManager& analytics() { return Managers::Get<AnalyticsManager>(); }
  // Returns its own copy of the log, so a report made later does not alter a list a test has
  // already taken.
  static std::vector<AnalyticsEvent> Events() { return platform::Analytics::Instance().Events(); }
};

TEST_F(AnalyticsEventsTest, TheRegistryHandsOutTheReportingService) {
  // The cast is done on a pointer because a failed pointer cast gives null, which can be checked,
  // while a failed reference cast would throw.
  EXPECT_NE(dynamic_cast<MobileAnalyticsManager*>(&analytics()), nullptr);
}

TEST_F(AnalyticsEventsTest, LevelCompletedLogsThePreEventThenEveryValue) {
  // The world is set through the plain store under the key "World", which is where the reports
  // take it from.
  store().Plain().SetInt("World", 1);
  // The three members of ScoreInfo come out as is_best_score "Yes", final_score 900 and
  // sugar_reward 250. The flags true, false, true become "Yes", "No", "Yes" for the candies, and
  // the count of those set gives candies_collected 2.
  analytics().NotifyLevelCompleted(ScoreInfo{true, 900, 250}, true, false, true);
  // Whole lists are compared, so an extra event, a missing parameter or a changed order fails the
  // test. The first event carries the level in its name and has no parameters; the second has the
  // plain name and all the values.
  EXPECT_EQ(Events(), (std::vector<AnalyticsEvent>{
                          {"level_completed_labFase03", {}},
                          {"level_completed",
                           {P("world", 1), P("level_name", "labFase03"), P("final_score", 900),
                            P("sugar_reward", 250), P("is_best_score", "Yes"), P("first_candy_collected", "Yes"),
                            P("second_candy_collected", "No"), P("third_candy_collected", "Yes"),
                            P("candies_collected", 2), P("complete_time", 12.5)}},
                      }));
}

TEST_F(AnalyticsEventsTest, TheWorldIsTheLastChosenOneOrOne) {
  // Nothing has been stored under "World" yet, so this report falls back to 1. The next one
  // follows a write of 3 and must show it, which means the value is read at each report and not
  // kept from the first.
  analytics().NotifyReturnToMainMenu("Game Menu");
  store().Plain().SetInt("World", 3);
  analytics().NotifyReturnToMainMenu("End Level Menu");
  auto events = Events();
  // Stops the test here if an event is missing, since the lines below index into the list.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].parameters[0], P("world", 1));
  EXPECT_EQ(events[1].parameters[0], P("world", 3));
  // The world is a whole number for the back end.
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(events[1].parameters[0].value));
}

// One table drives all the simple reports: each row holds a call and the complete log it must
// leave, and the loop below runs the rows from the same scene and time.
TEST_F(AnalyticsEventsTest, EachReportLogsItsEventsInOrder) {
  struct Case {
    const char* name;
    std::function<void(AnalyticsManager&)> report;
    std::vector<AnalyticsEvent> logged;
  };
  // Some rows fix edge cases. A rating answer of 7, which matches none of the three handled ones,
  // logs nothing. A section of 3.0 ends the event name in "_3" and one of 2.5 in "_2.5", while the
  // section_id parameter stays a floating-point number in both.
  const std::vector<Case> cases = {
      {"migration", [](AnalyticsManager& a) { a.NotifyDataSchemeMigration("0"); },
       {{"data_migration", {P("version_from", "0")}}}},
      {"invalid document", [](AnalyticsManager& a) { a.NotifyInvalidDtaaScheme(); }, {{"invalid_data_scheme", {}}}},
      {"reward", [](AnalyticsManager& a) { a.NotifyRewardCollected(750); }, {{"reward_collected", {P("reward", 750)}}}},
      {"rating sure", [](AnalyticsManager& a) { a.NotifyRatingRequested(RateUsResult::Sure); },
       {{"rating_request_accepted", {}}}},
      {"rating not now", [](AnalyticsManager& a) { a.NotifyRatingRequested(RateUsResult::NotNow); },
       {{"rating_request_delayed", {}}}},
      {"rating cancel", [](AnalyticsManager& a) { a.NotifyRatingRequested(RateUsResult::Cancel); },
       {{"rating_request_rejected", {}}}},
      {"rating of no known answer", [](AnalyticsManager& a) { a.NotifyRatingRequested(static_cast<RateUsResult>(7)); },
       {}},
      {"level not best, no candies", [](AnalyticsManager& a) { a.NotifyLevelCompleted(ScoreInfo{}, false, false, false); },
       {{"level_completed_labFase03", {}},
        {"level_completed",
         {P("world", 1), P("level_name", "labFase03"), P("final_score", 0), P("sugar_reward", 0),
          P("is_best_score", "No"), P("first_candy_collected", "No"), P("second_candy_collected", "No"),
          P("third_candy_collected", "No"), P("candies_collected", 0), P("complete_time", 12.5)}}}},
      {"puzzle", [](AnalyticsManager& a) { a.NotifyPuzzleCompleted(4.25f, 3.0f); },
       {{"puzzle_completed_labFase03_3", {}},
        {"puzzle_completed",
         {P("world", 1), P("level_name", "labFase03"), P("section_id", 3.0), P("complete_time", 12.5),
          P("puzzle_time", 4.25)}}}},
      {"puzzle of a fractional section", [](AnalyticsManager& a) { a.NotifyPuzzleCompleted(1.0f, 2.5f); },
       {{"puzzle_completed_labFase03_2.5", {}},
        {"puzzle_completed",
         {P("world", 1), P("level_name", "labFase03"), P("section_id", 2.5), P("complete_time", 12.5),
          P("puzzle_time", 1.0)}}}},
      {"candy", [](AnalyticsManager& a) { a.NotifyCandyCollected(2, "Druv"); },
       {{"candy_collected_labFase03_2", {}},
        {"candy_collected",
         {P("world", 1), P("level_name", "labFase03"), P("candy_id", 2), P("collect_time", 12.5),
          P("collected_by", "Druv")}}}},
      {"main menu", [](AnalyticsManager& a) { a.NotifyReturnToMainMenu("End Level Menu"); },
       {{"returned_to_main_menu",
         {P("world", 1), P("level_name", "labFase03"), P("play_time", 12.5), P("source", "End Level Menu")}}}},
      {"checkpoint", [](AnalyticsManager& a) { a.NotifyCheckpointRestored("Reset Trigger", 8.5f); },
       {{"checkpoint_restored",
         {P("world", 1), P("level_name", "labFase03"), P("play_time", 12.5), P("checkpoint_time", 8.5),
          P("source", "Reset Trigger")}}}},
      {"reload", [](AnalyticsManager& a) { a.NotifyLevelReloaded("Game Menu"); },
       {{"level_reloaded",
         {P("world", 1), P("level_name", "labFase03"), P("restore_time", 12.5), P("source", "Game Menu")}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the row before has logged; without this the comparison below would also see the
    // earlier events.
    platform::Analytics::Instance().Reset();
    // Set after the reset, so that file output is off for the row whatever the reset does to that
    // setting.
    platform::Analytics::Instance().SetFileOutput(false);
    c.report(analytics());
    EXPECT_EQ(Events(), c.logged);
  }
}

TEST_F(AnalyticsEventsTest, TheTimeIsGameTimeSinceTheSceneLoaded) {
  // The second scene starts a new count: the 12.5 s added during set-up belong to the first one,
  // so the report must say 3.0 and not 15.5.
  engine::Runtime::Instance().NewEmptyScene("esgotoFase02", 5);
  engine::Runtime::Instance().time().time += 3.0;
  analytics().NotifyLevelReloaded("Game Menu");
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters[1], P("level_name", "esgotoFase02"));
  EXPECT_EQ(events[0].parameters[2], P("restore_time", 3.0));
}

TEST_F(AnalyticsEventsTest, EventsReachTheBackEndsFileAsJsonLines) {
  const auto file = root_ / "data" / "analytics.jsonl";
  // Output is switched on and pointed into the test's own folder before the report is made, so
  // that its line lands there.
  platform::Analytics::Instance().SetFileOutput(true);
  platform::Analytics::Instance().SetLogFile(file);
  analytics().NotifyRewardCollected(500);
  // The file is opened while the analytics object is still alive, so the line has to be written
  // out by the time the report returns, not at shutdown.
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  // The reward appears as a bare 500, with no quotes and no decimal point, and the parameters form
  // an object nested in the event.
  EXPECT_EQ(line, R"({"event":"reward_collected","parameters":{"reward":500}})");
}

}  // namespace
