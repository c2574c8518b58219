/*
 * Signs in and reports achievements against a small test catalogue, then resets the service to act
 * out a new run of the game. Answers are queued for the main thread, so the helpers wait for the
 * service to go idle and drain the dispatcher before they return one. Sign-in and progress live in
 * a file in the data directory, which a reset does not touch. The catalogue is not kept through a
 * reset and must be set again, or the shipped one is read.
 */
#include "platform/game_services/game_services_platform.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/text_file.hpp"
#include "service_fixture.hpp"

namespace platform {
namespace {

class GameServicesTest : public ServiceTest {
 protected:
  GameServicesPlatform& gs = GameServicesPlatform::Instance();

  void SetUp() override {
    ServiceTest::SetUp();
    UseTestCatalogue();
  }
  // One plain achievement, one counted to 100, and a hidden one short enough to complete within a
  // test.
  void UseTestCatalogue() {
    gs.SetCatalogue({{.id = "world_lab"},
                     {.id = "candy_tier_1", .incremental = true, .total_steps = 100},
                     {.id = "five_steps", .incremental = true, .total_steps = 5, .hidden = true}});
  }

  // Signs in and returns the answer and where it ran.
  std::pair<std::optional<bool>, std::thread::id> SignIn(bool silent) {
    // Optional, so that no answer at all differs from a refusal. The callback writes to these
    // locals by reference, so it has to run before the function returns; the drain below sees to
    // that.
    std::optional<bool> answer;
    std::thread::id thread;
    gs.Authenticate(silent, [&](bool ok) {
      answer = ok;
      thread = std::this_thread::get_id();
    });
    gs.WaitIdle();
    // Tests that the optional is empty, not that the answer is false.
    EXPECT_FALSE(answer) << "answers wait for the main thread";
    engine::MainThreadDispatcher::Instance().Drain();
    return {answer, thread};
  }
  // What a new run of the game finds.
  void Restart() {
    // Drops what is held in memory and leaves the files, as ending the program would.
    gs.Reset();
    UseTestCatalogue();
  }
  // Runs one report and returns its answer, or an empty optional if none came. The operation must
  // pass the given callback on to the service.
  std::optional<bool> Report(const std::function<void(GameServicesPlatform::Done)>& op) {
    std::optional<bool> answer;
    op([&](bool ok) { answer = ok; });
    gs.WaitIdle();
    engine::MainThreadDispatcher::Instance().Drain();
    return answer;
  }
};

TEST_F(GameServicesTest, SignInAnswersOnTheMainThreadAndIsRemembered) {
  auto [silent, t1] = SignIn(true);
  EXPECT_EQ(silent, false);  // never signed in before
  EXPECT_FALSE(gs.IsAuthenticated());
  auto [interactive, t2] = SignIn(false);
  EXPECT_EQ(interactive, true);
  EXPECT_TRUE(gs.IsAuthenticated());
  EXPECT_EQ(t1, main_thread);
  EXPECT_EQ(t2, main_thread);

  Restart();  // a later run signs in silently
  EXPECT_FALSE(gs.IsAuthenticated());
  EXPECT_EQ(SignIn(true).first, true);
  gs.SignOut();
  EXPECT_FALSE(gs.IsAuthenticated());
  Restart();
  // Signing out is remembered as well, so the next run's silent sign-in is refused.
  EXPECT_EQ(SignIn(true).first, false);
  EXPECT_TRUE(gs.Requests().Contains("Authenticate silent"));
}

// A record this game did not write: kept whole beside it, the silent
// sign-in fails as a refused one does, and the progress in the kept copy
// is never written over.
TEST_F(GameServicesTest, AnUnreadableRecordIsKeptAsideAndTheSilentSignInFails) {
  // Each record breaks one expectation: text for a flag, text for a number, a number for a flag, a
  // list for an object, negative steps, JSON cut short, and a list at the top. Most of them say
  // signed_in is true, which must not be enough to sign in.
  const std::vector<std::string> records = {
      R"({"signed_in":"yes"})",
      R"({"signed_in":true,"achievements":{"world_lab":{"steps":"many"}}})",
      R"({"signed_in":true,"achievements":{"world_lab":{"unlocked":1}}})",
      R"({"signed_in":true,"achievements":[1,2]})",
      R"({"signed_in":true,"achievements":{"world_lab":{"steps":-4}}})",
      R"({"signed_in":tr)",
      R"([true])",
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    // Starts each record in an empty directory; a copy kept from the one before would break the
    // count of one below.
    std::filesystem::remove_all(dir());
    std::filesystem::create_directories(dir());
    { std::ofstream(gs.StateFile()) << record; }
    // The stream above sits in a block of its own, so the record is closed and on disk before the
    // service starts over.
    Restart();
    engine::log::Capture log;
    EXPECT_EQ(SignIn(true).first, false);
    EXPECT_FALSE(gs.IsAuthenticated());
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir()))
      if (entry.path().filename().string().starts_with("game_services.json.unreadable-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // Compared byte for byte: the copy is the original text, not a rewritten version.
    EXPECT_EQ(engine::io::ReadBinaryFile(kept[0]), record);
    EXPECT_TRUE(log.Contains("kept as " + kept[0].string())) << testing::PrintToString(log.Texts());
    // Signing in by hand later writes a new record beside the kept one.
    EXPECT_EQ(SignIn(false).first, true);
    EXPECT_EQ(engine::io::ReadBinaryFile(kept[0]), record);
    EXPECT_TRUE(std::filesystem::exists(gs.StateFile()));
  }
}

TEST_F(GameServicesTest, AScriptedRefusal) {
  // Refuses one sign-in; the next, with no script, succeeds.
  gs.ScriptSignIn(SignInScript{.succeed = false});
  EXPECT_EQ(SignIn(false).first, false);
  EXPECT_FALSE(gs.IsAuthenticated());
  EXPECT_EQ(SignIn(false).first, true);
}

TEST_F(GameServicesTest, ReportsAreRefusedWhileSignedOut) {
  EXPECT_EQ(Report([&](auto done) { gs.Unlock("world_lab", done); }), false);
  EXPECT_FALSE(gs.GetAchievement("world_lab")->is_unlocked);
  EXPECT_TRUE(gs.Requests().Contains("Unlock world_lab refused: signed out"));
}

TEST_F(GameServicesTest, UnlockIncrementRevealAndUnknownIds) {
  SignIn(false);
  EXPECT_EQ(Report([&](auto done) { gs.Unlock("world_lab", done); }), true);
  EXPECT_TRUE(gs.GetAchievement("world_lab")->is_unlocked);

  // A copy that later calls do not change, which is why the checks below ask the service again.
  Achievement five = *gs.GetAchievement("five_steps");
  EXPECT_FALSE(five.is_revealed);
  EXPECT_TRUE(five.is_incremental);
  EXPECT_EQ(five.total_steps, 5);
  EXPECT_EQ(Report([&](auto done) { gs.Reveal("five_steps", done); }), true);
  EXPECT_TRUE(gs.GetAchievement("five_steps")->is_revealed);
  // No callback and no wait: the steps show as soon as Increment returns.
  for (int i = 0; i < 4; ++i) gs.Increment("five_steps", 1);
  EXPECT_EQ(gs.GetAchievement("five_steps")->current_steps, 4);  // seen at once
  EXPECT_FALSE(gs.GetAchievement("five_steps")->is_unlocked);
  // Four and three would make seven; the count stops at five, and reaching the total unlocks the
  // achievement.
  gs.Increment("five_steps", 3);  // capped at the total
  EXPECT_EQ(gs.GetAchievement("five_steps")->current_steps, 5);
  EXPECT_TRUE(gs.GetAchievement("five_steps")->is_unlocked);

  gs.Increment("candy_tier_1", 83);
  EXPECT_EQ(gs.GetAchievement("candy_tier_1")->current_steps, 83);

  engine::log::Capture capture;
  // An unknown id is answered with false and named in the log, and no achievement is created for
  // it.
  EXPECT_EQ(Report([&](auto done) { gs.Increment("no_such_id", 1, done); }), false);
  EXPECT_FALSE(gs.GetAchievement("no_such_id"));
  EXPECT_TRUE(capture.Contains("no_such_id"));

  // Kept in the data directory for the next run.
  EXPECT_TRUE(std::filesystem::exists(dir() / "game_services.json"));
  // Read back from the file: both the unlock and the partial 83 of 100 survive.
  Restart();
  EXPECT_TRUE(gs.GetAchievement("world_lab")->is_unlocked);
  EXPECT_EQ(gs.GetAchievement("candy_tier_1")->current_steps, 83);
}

TEST_F(GameServicesTest, TheAchievementsScreenIsAPanel) {
  struct Screen : AchievementsPresenter {
    std::vector<Achievement> shown;
    void ShowAchievements(const std::vector<Achievement>& a) override { shown = a; }
  };
  gs.ShowAchievementsUI();  // headless: only recorded
  EXPECT_TRUE(gs.Requests().Contains("ShowAchievementsUI"));
  auto screen = std::make_shared<Screen>();
  gs.SetPresenter(screen);
  gs.ShowAchievementsUI();
  // The whole test catalogue is handed over, the hidden achievement included.
  EXPECT_EQ(screen->shown.size(), 3u);
}

TEST_F(GameServicesTest, TheShippedCatalogueHasTheCandyTiersOfAHundredSteps) {
  // Also drops the test catalogue that SetUp put in place.
  gs.Reset();  // no catalogue set: the shipped one is read
  std::vector<Achievement> all = gs.Achievements();
  ASSERT_FALSE(all.empty());
  int tiers = 0;
  for (const auto& a : all) {
    if (a.id.find("candy_tier") != std::string::npos) {
      ++tiers;
      EXPECT_EQ(a.total_steps, 100) << a.id;
    }
  }
  // Keeps the loop from passing on nothing: if no id matched, its check of the steps would not
  // run.
  EXPECT_EQ(tiers, 6);
}

TEST_F(GameServicesTest, TheDispatcherIsTheEnginesMainThreadQueue) {
  // Compares addresses: it is the same queue, so draining the engine's dispatcher also delivers
  // the answers of this service.
  EXPECT_EQ(&gs.CreateMainThreadDispatcher(), &engine::MainThreadDispatcher::Instance());
}

}  // namespace
}  // namespace platform
