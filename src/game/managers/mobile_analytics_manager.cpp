/*
 * Turns gameplay notifications into named analytics events and hands them straight to the
 * process-wide backend, keeping no state of its own. Events about play in a level add a context
 * read at the moment of the call: the stored world number, the active scene's name and the scene
 * clock. Such a notification therefore has to arrive while the level it describes is still the
 * active scene. Level, puzzle and candy events go out twice, first under a name that carries the
 * level, then under a fixed name with the details as parameters.
 */
#include "game/managers/mobile_analytics_manager.hpp"

#include <cstdint>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/text/composite_format.hpp"
#include "platform/analytics/analytics.hpp"

namespace Assets::Scripts::Managers {
namespace {

using platform::AnalyticsParameter;

platform::Analytics& Backend() { return platform::Analytics::Instance(); }

// Read from the preferences on every call, so a changed world shows in the next event; 1 stands in
// while none is stored.
std::int64_t World() { return engine::io::PreferencesStore::Instance().Plain().GetInt("World", 1); }
std::string LevelName() { return engine::Runtime::Instance().activeScene().name(); }
// Game time since the current scene loaded: it stands still in pause.
double SceneTime() { return engine::Time::timeSinceLevelLoad(); }
// Flags are sent as the texts "Yes" and "No", not as numbers; reports that filter on them depend
// on this exact spelling.
const char* YesNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace

// Reads neither the scene nor the preferences, so the result does not depend on which scene is
// active.
void MobileAnalyticsManager::NotifyDataSchemeMigration(const std::string& versionFrom) {
  Backend().LogEvent("data_migration", {{"version_from", versionFrom}});
}

void MobileAnalyticsManager::NotifyInvalidDtaaScheme() { Backend().LogEvent("invalid_data_scheme"); }

void MobileAnalyticsManager::NotifyRewardCollected(int reward) {
  Backend().LogEvent("reward_collected", {{"reward", reward}});
}

// The answer is told by the event name alone, without parameters. There is no default branch: a
// value outside these three sends nothing, and a new enumerator needs its own case here.
void MobileAnalyticsManager::NotifyRatingRequested(Model::RateUsResult result) {
  switch (result) {
    case Model::RateUsResult::Sure:
      Backend().LogEvent("rating_request_accepted");
      break;
    case Model::RateUsResult::NotNow:
      Backend().LogEvent("rating_request_delayed");
      break;
    case Model::RateUsResult::Cancel:
      Backend().LogEvent("rating_request_rejected");
      break;
  }
}

// Completing labFase01 with the first and third candy sends "level_completed_labFase01", then
// "level_completed" with candies_collected 2 and the three flags Yes, No, Yes.
void MobileAnalyticsManager::NotifyLevelCompleted(const Model::ScoreInfo& score, bool firstCandy, bool secondCandy,
                                                  bool thirdCandy) {
  const std::int64_t world = World();
  const std::string level = LevelName();
  const double time = SceneTime();
  Backend().LogEvent(engine::text::Format("level_completed_{0}", {level}));
  // Counts the flags by turning each into 0 or 1, so the total stays between 0 and 3 and agrees
  // with the separate flags sent below.
  const int candies = int{firstCandy} + int{secondCandy} + int{thirdCandy};
  Backend().LogEvent("level_completed", {
                                            {"world", world},
                                            {"level_name", level},
                                            {"final_score", score.Score},
                                            {"sugar_reward", score.SugarReward},
                                            {"is_best_score", YesNo(score.Best)},
                                            {"first_candy_collected", YesNo(firstCandy)},
                                            {"second_candy_collected", YesNo(secondCandy)},
                                            {"third_candy_collected", YesNo(thirdCandy)},
                                            {"candies_collected", candies},
                                            {"complete_time", time},
                                        });
}

// complete_time is the scene clock at this call, while puzzle_time is the caller's own measure and
// is passed on unchecked. Widening to double keeps the float's exact value, so 0.1f arrives as
// about 0.10000000149.
void MobileAnalyticsManager::NotifyPuzzleCompleted(float puzzleTime, float sectionId) {
  const std::int64_t world = World();
  const std::string level = LevelName();
  const double time = SceneTime();
  Backend().LogEvent(engine::text::Format("puzzle_completed_{0}_{1}", {level, sectionId}));
  Backend().LogEvent("puzzle_completed", {
                                             {"world", world},
                                             {"level_name", level},
                                             {"section_id", static_cast<double>(sectionId)},
                                             {"complete_time", time},
                                             {"puzzle_time", static_cast<double>(puzzleTime)},
                                         });
}

// Candy 2 in labFase01 gives "candy_collected_labFase01_2", then the fixed-name event with the
// same id as a parameter.
void MobileAnalyticsManager::NotifyCandyCollected(int candyId, const std::string& collectedBy) {
  const std::int64_t world = World();
  const std::string level = LevelName();
  const double time = SceneTime();
  Backend().LogEvent(engine::text::Format("candy_collected_{0}_{1}", {level, candyId}));
  Backend().LogEvent("candy_collected", {
                                            {"world", world},
                                            {"level_name", level},
                                            {"candy_id", candyId},
                                            {"collect_time", time},
                                            {"collected_by", collectedBy},
                                        });
}

// Call this before the menu becomes the active scene, or level_name and play_time would describe
// the menu. A call in the same frame as the load request is still in time, since the engine swaps
// scenes at the end of the frame.
void MobileAnalyticsManager::NotifyReturnToMainMenu(const std::string& source) {
  Backend().LogEvent("returned_to_main_menu", {
                                                  {"world", World()},
                                                  {"level_name", LevelName()},
                                                  {"play_time", SceneTime()},
                                                  {"source", source},
                                              });
}

// play_time is read here from the scene clock; checkpoint_time is whatever the caller hands in.
void MobileAnalyticsManager::NotifyCheckpointRestored(const std::string& source, float checkpointTime) {
  Backend().LogEvent("checkpoint_restored", {
                                                {"world", World()},
                                                {"level_name", LevelName()},
                                                {"play_time", SceneTime()},
                                                {"checkpoint_time", static_cast<double>(checkpointTime)},
                                                {"source", source},
                                            });
}

// restore_time is how long the scene had been running when this was called, not how long the
// reload takes. It must be sent before the fresh scene takes over, because the clock counts from
// the latest scene load.
void MobileAnalyticsManager::NotifyLevelReloaded(const std::string& source) {
  Backend().LogEvent("level_reloaded", {
                                           {"world", World()},
                                           {"level_name", LevelName()},
                                           {"restore_time", SceneTime()},
                                           {"source", source},
                                       });
}

}  // namespace Assets::Scripts::Managers
