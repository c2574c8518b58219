// The achievement reports: nothing while signed out, the common checks,
// one step at a time, percents of a 100-step achievement, and what the
// achievement service reports from the saved progress after every score.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/achievements/achievement_utils.hpp"
#include "game/achievements/game_services.hpp"
#include "game/managers/achievement_manager.hpp"
#include "game/managers/level_manager.hpp"
#include "game/managers/save_manager.hpp"
#include "game/model/candy_info.hpp"
#include "platform_services_fixture.hpp"

namespace {

using namespace Assets::Scripts::Managers;
using Assets::Scripts::Achievements::AchievementUtils;
using Assets::Scripts::Achievements::GameServices;
using Assets::Scripts::Model::CandyInfo;
using tdq_test::PlatformServicesTest;

class AchievementsTest : public PlatformServicesTest {
 protected:
  void SetUp() override {
    PlatformServicesTest::SetUp();
    UseCatalogue();
  }
  // One achievement for each path a report can take: without steps, with a few steps, hidden with
  // 100 steps, and with 10 steps, which percent reports refuse.
  static void UseCatalogue() {
    std::vector<platform::AchievementDefinition> catalogue = {
        {"plain", "Plain", false, 0, false},
        {"five_steps", "Five steps", true, 5, false},
        {"hidden_percent", "Hidden percent", true, 100, true},
        {"ten_steps", "Ten steps", true, 10, false},
    };
    // The tiers are added as hidden achievements of 100 steps because they are reported in
    // percents. Ids come from the manager's own tables, so the catalogue cannot drift from what it
    // reports.
    for (const auto& tier : AchievementManager::CandyTiers) catalogue.push_back({tier.id, tier.id, true, 100, true});
    for (const auto& world : AchievementManager::WorldAchievements) catalogue.push_back({world.id, world.id});
    games().SetCatalogue(catalogue);
  }
  void StartSignedIn() {
    // The answer has to be scripted before Start(), which already tries to sign in; Pump() then
    // delivers it.
    games().ScriptSignIn({true});
    Start();
    Pump();
    ASSERT_TRUE(AchievementUtils::IsAuthenticated());
  }
  // value() throws for an id that is not in the catalogue, so a mistyped id fails the test instead
  // of comparing defaults.
  static platform::Achievement Get(const std::string& id) { return games().GetAchievement(id).value(); }
  // Counts recorded requests by the start of their line: "Increment" counts those of every
  // achievement, "Increment five_steps" those of one.
  static int Reports(const std::string& prefix) {
    int n = 0;
    for (const auto& line : games().Requests().Lines()) n += line.starts_with(prefix) ? 1 : 0;
    return n;
  }
  // A level completed with that score, through the save service as the
  // end of a level records it.
  static void Complete(const std::string& level, int score) {
    SaveManager& save = Managers::Get<SaveManager>();
    save.UnlockLevel(level);
    // A single entry carries the whole score, so the level's result equals the number passed in.
    std::vector<CandyInfo> candies{{0, score}};
    save.SetScore(level, candies);
  }
};

TEST_F(AchievementsTest, StartSignsInSilentlyAndAnnouncesOnlyASuccess) {
  engine::log::Capture log;
  int connected = 0;
  // A process-wide event: the subscription must not outlive `connected`.
  struct Unsubscribe {
    engine::EventToken token;
    // Declared after `connected`, the guard is destroyed before it, also when the test leaves
    // early.
    ~Unsubscribe() { GameServices::ServicesConnected().Unsubscribe(token); }
  } subscription{GameServices::ServicesConnected().Subscribe([&] { ++connected; })};
  Start();  // never signed in before: the silent sign-in fails
  Pump();
  EXPECT_EQ(games().Requests().Lines().at(0), "CreateMainThreadDispatcher");
  EXPECT_TRUE(games().Requests().Contains("Authenticate silent"));
  EXPECT_TRUE(log.Contains("Connecting"));
  EXPECT_TRUE(log.Contains("Connected False"));
  EXPECT_EQ(connected, 0);
  GameServices::Connect(false);
  Pump();
  EXPECT_TRUE(log.Contains("Connected True"));
  // Still 1 in total: the failed silent attempt did not raise the event, and this success raised
  // it once.
  EXPECT_EQ(connected, 1);
  GameServices::Disconnect();
  // Disconnecting shows at once, without a Pump().
  EXPECT_FALSE(GameServices::IsConnected());
}

TEST_F(AchievementsTest, NothingIsReportedWhileSignedOutAndUnknownIdsAreLogged) {
  Start();
  Pump();
  AchievementUtils::UnlockAchievement("plain");
  AchievementUtils::IncrementOrUnlockAchievement("five_steps");
  AchievementUtils::TrackPercentAchievement("hidden_percent", 50, 100, true);
  // One sum covers the three kinds of request, since each call above would have sent at least one
  // of them when signed in.
  EXPECT_EQ(Reports("Unlock") + Reports("Increment") + Reports("Reveal"), 0);

  GameServices::Connect(false);
  Pump();
  // Starts after the sign-in, so the messages logged while connecting are not in it.
  engine::log::Capture log;
  AchievementUtils::UnlockAchievement("no_such_id");
  EXPECT_TRUE(log.Contains("Can't report progress"));
  EXPECT_EQ(Reports("Unlock"), 0);
}

TEST_F(AchievementsTest, StepsAreCountedOnceAndTheLastStepUnlocks) {
  StartSignedIn();
  for (int i = 0; i < 4; ++i) AchievementUtils::IncrementOrUnlockAchievement("five_steps");
  EXPECT_EQ(Get("five_steps").current_steps, 4);
  EXPECT_FALSE(Get("five_steps").is_unlocked);
  AchievementUtils::IncrementOrUnlockAchievement("five_steps");
  EXPECT_EQ(Get("five_steps").current_steps, 5);
  EXPECT_TRUE(Get("five_steps").is_unlocked);
  // One request for each step. The fifth both completes the count and unlocks.
  EXPECT_EQ(Reports("Increment five_steps"), 5);
  AchievementUtils::IncrementOrUnlockAchievement("five_steps");
  EXPECT_EQ(Reports("Increment five_steps"), 5) << "an unlocked achievement takes no more steps";

  // The same call on an achievement without steps unlocks it directly and sends no increment.
  AchievementUtils::IncrementOrUnlockAchievement("plain");
  EXPECT_TRUE(Get("plain").is_unlocked);
  EXPECT_EQ(Reports("Increment plain"), 0);
}

TEST_F(AchievementsTest, PercentReportsSendOnlyTheWholePercentsNotRecordedYet) {
  StartSignedIn();
  engine::log::Capture log;
  AchievementUtils::TrackPercentAchievement("ten_steps", 5, 10, true);
  EXPECT_TRUE(log.Contains("TrackPercentAchievement can only be used on incremental achievements with 100 steps!"));
  EXPECT_EQ(Get("ten_steps").current_steps, 0);

  // A hidden one is revealed even by a report of nothing.
  AchievementUtils::TrackPercentAchievement("hidden_percent", 0, 1000, true);
  EXPECT_TRUE(Get("hidden_percent").is_revealed);
  EXPECT_EQ(Get("hidden_percent").current_steps, 0);

  // 333 of 1000 is 33.3 percent. With false the fraction holds the report back; with true it is
  // rounded down and 33 steps are sent.
  AchievementUtils::TrackPercentAchievement("hidden_percent", 333, 1000, false);
  EXPECT_EQ(Get("hidden_percent").current_steps, 0) << "a partial percent waits unless asked for";
  AchievementUtils::TrackPercentAchievement("hidden_percent", 333, 1000, true);
  EXPECT_EQ(Get("hidden_percent").current_steps, 33);
  AchievementUtils::TrackPercentAchievement("hidden_percent", 333, 1000, true);
  EXPECT_EQ(Reports("Increment hidden_percent"), 1) << "the same total again sends nothing";
  // 5000 of 1000 would be 500 percent but is capped at 100, so 67 steps are added to the 33
  // recorded. It goes out despite the false because no fraction is left over.
  AchievementUtils::TrackPercentAchievement("hidden_percent", 5000, 1000, false);
  EXPECT_EQ(Get("hidden_percent").current_steps, 100);
  EXPECT_TRUE(Get("hidden_percent").is_unlocked);

  // A total of 0 cannot be a share of anything.
  AchievementUtils::TrackPercentAchievement(AchievementManager::CandyTiers[0].id, 10, 0, true);
  EXPECT_EQ(Reports(std::string("Increment ") + AchievementManager::CandyTiers[0].id), 0);
}

TEST_F(AchievementsTest, CandyTiersFollowTheTotalOfBestScores) {
  struct Case {
    int total;
    std::vector<int> percents;  // tiers 1..6
  };
  // A tier stays at 0 until the total is above the target of the tier before it. At 5000 the first
  // two are full and the third stands at 83, so the fourth has not begun, although 5000 would be a
  // share of its target too.
  const Case cases[] = {
      {1000, {100, 0, 0, 0, 0, 0}},
      {5000, {100, 100, 83, 0, 0, 0}},
      {12200, {100, 100, 100, 100, 100, 100}},
      {20000, {100, 100, 100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    // Each case begins with new managers, an empty service and no saved documents. Scores left
    // from the case before would otherwise count in the next total, and steps already recorded
    // would hide a missing report. The catalogue is set again after Reset() and before the
    // sign-in.
    Managers::ResetForTests();
    games().Reset();
    UseCatalogue();
    engine::io::PreferencesStore::Instance().Documents().DeleteAll();
    StartSignedIn();
    // Two levels make up the total.
    Complete("labFase01", c.total / 2);
    // The rest rather than a second half, so an odd total would not lose a point in the division.
    Complete("labFase02", c.total - c.total / 2);
    for (std::size_t i = 0; i < AchievementManager::CandyTiers.size(); ++i) {
      platform::Achievement a = Get(AchievementManager::CandyTiers[i].id);
      // Reports go out after both scores, so the second must add just the difference for the steps
      // to land on these numbers.
      EXPECT_EQ(a.current_steps, c.percents[i]) << "tier " << i + 1;
      EXPECT_EQ(a.is_unlocked, c.percents[i] == 100) << "tier " << i + 1;
    }
    // 1000 is not above tier 1's target: tier 2 is not even revealed.
    if (c.total == 1000) {
      EXPECT_FALSE(Get(AchievementManager::CandyTiers[1].id).is_revealed);
    }
  }
}

TEST_F(AchievementsTest, ProgressMadeWhileSignedOutIsCaughtUpAtTheNextScore) {
  Start();
  Pump();
  Managers::Get<LevelManager>().RegisterLevel(3, "aeroFase01");
  // The score is saved although nobody is signed in; the later report is worked out from the saved
  // progress, not from a queue of missed reports.
  Complete("aeroFase01", 1500);
  EXPECT_EQ(Reports("Unlock") + Reports("Increment"), 0);
  GameServices::Connect(false);
  Pump();
  Complete("labFase01", 100);
  EXPECT_TRUE(Get(AchievementManager::CandyTiers[0].id).is_unlocked);
  // Both levels count: 1500 + 100 = 1600, which is 40 percent of tier 2. The 100 alone would not
  // have filled tier 1.
  EXPECT_EQ(Get(AchievementManager::CandyTiers[1].id).current_steps, 40);
  // Every level the selector lists for "aero" has a best score. The other
  // worlds list no level at all (the selector never ran): not complete.
  EXPECT_TRUE(Get(AchievementManager::WorldAchievements[2].id).is_unlocked);
  EXPECT_FALSE(Get(AchievementManager::WorldAchievements[0].id).is_unlocked);
  EXPECT_FALSE(Get(AchievementManager::WorldAchievements[1].id).is_unlocked);
}

TEST_F(AchievementsTest, AWorldWithALevelWithoutScoreIsNotComplete) {
  StartSignedIn();
  Managers::Get<LevelManager>().RegisterLevel(3, "labFase01");
  // Both levels are registered before the first score. With labFase01 alone in the list, that
  // score would already complete the world.
  Managers::Get<LevelManager>().RegisterLevel(4, "labFase02");
  Complete("labFase01", 300);
  EXPECT_FALSE(Get(AchievementManager::WorldAchievements[0].id).is_unlocked);
  Complete("labFase02", 300);
  EXPECT_TRUE(Get(AchievementManager::WorldAchievements[0].id).is_unlocked);
}

}  // namespace
