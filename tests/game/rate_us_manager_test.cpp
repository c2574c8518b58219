// When the rate-us prompt shows, what each answer stores, and how the
// counts and the instant survive from one application start to the next.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "game/managers/advertisement_manager.hpp"
#include "game/managers/i_rate_us_panel.hpp"
#include "game/managers/level_manager.hpp"
#include "platform_services_fixture.hpp"

namespace {

using namespace Assets::Scripts::Managers;
using Assets::Scripts::Model::RateUsResult;
using engine::text::DateTime;
using Keys = RateUsManager::Keys;
using tdq_test::PlatformServicesTest;

// A level card: asks for its level from inside a frame, as a tap does.
class LoadOnFrame : public engine::Behaviour {
 public:
  // An empty name means no load is waiting, so frames pass without effect until a test writes a
  // level name here.
  std::string level;
  void OnFrame() override {
    if (level.empty()) return;
    Managers::Get<LevelManager>().LoadLevel(level);
    // Cleared after the one load, so a later frame on which this object still lives does not start
    // the same level again.
    level.clear();
  }
};

// The panel as the scene holds it: remembers the answer handler it was given.
class FakePanel : public engine::Behaviour, public IRateUsPanel {
 public:
  void ShowPanel(AnswerHandler onAnswer) override {
    ++shown;
    // The handler is kept, not called: the test decides when the player answers, which answer it
    // is, and whether it comes twice.
    handler = std::move(onAnswer);
  }
  int shown = 0;
  AnswerHandler handler;
};

// The helpers here play several application starts over one set of preferences. The clock is the
// fixture's own, so the days between starts are exact and a test can land right on a threshold.
class RateUsTest : public PlatformServicesTest {
 protected:
  RateUsManager& rateUs() { return Managers::Get<RateUsManager>(); }
  std::optional<DateTime> StoredLastRequest() {
    std::string text = prefs().GetString(Keys::LastRequest);
    // An instant that was never stored reads as an empty string and comes back as no value. Other
    // text has to be the decimal form of the 64-bit instant, since std::stoll throws on words.
    if (text.empty()) return std::nullopt;
    return DateTime::FromBinary(std::stoll(text));
  }
  // The scene's one panel (made at the first call).
  FakePanel& AddPanel() {
    // Looking for an existing panel first keeps the scene at one, so repeated calls hand back the
    // same object and its count of prompts adds up over the test.
    auto panels = engine::FindObjectsOfType<FakePanel>();
    if (!panels.empty()) return *panels.front();
    return engine::CreateGameObject("RateUsPanel")->AddComponent<FakePanel>();
  }
  // Starts the game `times` more times, `days` apart.
  void StartsLater(int times, double days) {
    for (int i = 0; i < times; ++i) {
      // The clock moves before the restart, so the new start already sees the later time. After a
      // first Start(), StartsLater(2, 1.0) gives the third start at exactly two days.
      AdvanceDays(days);
      Restart();
    }
  }
  // Asks, then runs the frame in which the prompt looks for its panel.
  bool AskAndWait() {
    // The result tells whether the request was accepted, not whether a panel appeared: with no
    // panel in the scene it is still true. The frames must run before the panel or the stored flag
    // is checked.
    bool asked = rateUs().RequestRating();
    Pump(2);
    return asked;
  }
};

TEST_F(RateUsTest, TheFirstStartRemembersNowAndCountsOneAndDoesNotAsk) {
  Start();
  EXPECT_EQ(StoredLastRequest(), now);
  EXPECT_EQ(StoredLastRequest()->kind, engine::text::DateTimeKind::Utc);
  EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 1);
  EXPECT_FALSE(rateUs().RequestRating());
}

TEST_F(RateUsTest, TheThirdStartTwoDaysLaterAsksAndTheNextFrameShowsThePanelAndSetsTheFlag) {
  Start();
  // The first start plus two more makes three, and 2 x 1.0 day makes 48 hours. Both defaults are
  // met exactly, so reaching a threshold is enough and passing it is not needed.
  StartsLater(2, 1.0);
  EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 3);
  FakePanel& panel = AddPanel();
  ASSERT_TRUE(rateUs().RequestRating());
  EXPECT_EQ(panel.shown, 0) << "shown one frame later";
  // The flag waits until a panel has really been shown. Set at the request, it would end the
  // asking even when nobody saw the prompt.
  EXPECT_FALSE(prefs().HasKey(Keys::WasRequestedToRateUs));
  Pump(2);
  EXPECT_EQ(panel.shown, 1);
  EXPECT_TRUE(prefs().HasKey(Keys::WasRequestedToRateUs));
}

TEST_F(RateUsTest, TheThirdStartOneDayLaterWaitsUntilTwoDaysHavePassed) {
  Start();
  // Three starts are enough, but 2 x 0.5 is one day, so the time alone holds the request back. The
  // added day below brings it to two without a restart, which shows the clock is read at the
  // request.
  StartsLater(2, 0.5);
  AddPanel();
  EXPECT_FALSE(rateUs().RequestRating());
  AdvanceDays(1.0);  // the same run, two days after the first start
  EXPECT_TRUE(rateUs().RequestRating());
}

TEST_F(RateUsTest, WithoutAPanelNothingIsStoredAndTheRequestComesAgain) {
  Start();
  StartsLater(2, 1.0);
  EXPECT_TRUE(AskAndWait());
  EXPECT_FALSE(prefs().HasKey(Keys::WasRequestedToRateUs));
  FakePanel& panel = AddPanel();
  EXPECT_TRUE(AskAndWait());
  EXPECT_EQ(panel.shown, 1);
}

TEST_F(RateUsTest, NotNowStartsCountingAndTheTwoDaysAfresh) {
  Start();
  StartsLater(4, 1.0);  // the fifth start
  // The panel is held across the restarts below, so its count covers both prompts: one before the
  // NotNow answer and one after it.
  FakePanel* panel = &AddPanel();
  ASSERT_TRUE(AskAndWait());
  panel->handler(RateUsResult::NotNow);
  EXPECT_EQ(answers, std::vector<RateUsResult>{RateUsResult::NotNow});
  EXPECT_FALSE(prefs().HasKey(Keys::WasRequestedToRateUs));
  // NotNow leaves the same state as a first start: the instant is now and the count is 1, not the
  // 5 reached before.
  EXPECT_EQ(StoredLastRequest(), now);
  EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 1);
  EXPECT_FALSE(rateUs().RequestRating());

  // Three days satisfy the time while the count is 1 + 1 = 2. The next start follows with no time
  // passing, so the count reaching 3 is what lets the request through.
  StartsLater(1, 3.0);
  EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 2);
  EXPECT_FALSE(rateUs().RequestRating()) << "two starts are not enough";
  StartsLater(1, 0.0);
  EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 3);
  EXPECT_TRUE(AskAndWait());
  EXPECT_EQ(panel->shown, 2);
}

TEST_F(RateUsTest, SureOpensTheStorePageAndCancelEndsTheAskingForGood) {
  for (RateUsResult answer : {RateUsResult::Sure, RateUsResult::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    // Registry, preferences, opened pages and recorded answers are cleared so that the second
    // answer also begins from a first start. The clock runs on, which does no harm because Start()
    // stores the current instant.
    Managers::ResetForTests();
    engine::io::PreferencesStore::Instance().Plain().DeleteAll();
    platform::UrlOpener::Instance().Reset();
    answers.clear();
    Start();
    StartsLater(2, 1.0);
    FakePanel& panel = AddPanel();
    ASSERT_TRUE(AskAndWait());
    panel.handler(answer);
    EXPECT_EQ(answers, std::vector<RateUsResult>{answer});
    EXPECT_TRUE(prefs().HasKey(Keys::WasRequestedToRateUs));
    std::vector<std::string> opened = platform::UrlOpener::Instance().Opened();
    if (answer == RateUsResult::Sure) {
      EXPECT_EQ(opened, std::vector<std::string>{std::string(platform::UrlOpener::kStorePagePrefix) +
                                                 RateUsManager::StorePackageId});
    } else {
      EXPECT_TRUE(opened.empty());
    }
    // Later starts count nothing and never ask again.
    StartsLater(3, 3.0);
    // The stored count stays at the 3 reached before the answer, and the new service's own count
    // stays 0, because once the flag is set a start no longer counts.
    EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 3);
    EXPECT_EQ(rateUs().OpenCount(), 0);
    EXPECT_FALSE(rateUs().RequestRating());
  }
}

TEST_F(RateUsTest, AnAnswerGivenTwiceCountsOnce) {
  Start();
  StartsLater(2, 1.0);
  FakePanel& panel = AddPanel();
  ASSERT_TRUE(AskAndWait());
  panel.handler(RateUsResult::Sure);
  // The same handler is called again, as a double tap would. The second call must neither record
  // an answer nor open the page once more.
  panel.handler(RateUsResult::Sure);
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(platform::UrlOpener::Instance().Opened().size(), 1u);
}

TEST_F(RateUsTest, TwoRequestsInOneFrameShowOnePrompt) {
  Start();
  StartsLater(2, 1.0);
  FakePanel& panel = AddPanel();
  EXPECT_TRUE(rateUs().RequestRating());
  // The flag is not set until the panel shows, so the second request is accepted as well, yet it
  // must not lead to a second prompt.
  EXPECT_TRUE(rateUs().RequestRating());
  Pump(2);
  EXPECT_EQ(panel.shown, 1);
}

TEST_F(RateUsTest, ConfiguredZeroSessionsAndZeroSpanAskAtEveryLevelStartUntilAnswered) {
  // Written before Start(), because the thresholds are taken from the preferences when the
  // services are built.
  WritePrefs("; Int32\nRateUs_MinSessions = 0\n\n; String\nRateUs_MinTimespan = 00:00:00\n");
  Start();
  FakePanel& panel = AddPanel();
  EXPECT_TRUE(AskAndWait()) << "already at the first start";
  panel.handler(RateUsResult::NotNow);
  // NotNow put the count back to 1 and the instant to now, which still meets a minimum of 0 starts
  // and no time, so the prompt returns at once. Cancel is what stops it.
  EXPECT_TRUE(AskAndWait());
  EXPECT_EQ(panel.shown, 2);
  panel.handler(RateUsResult::Cancel);
  EXPECT_FALSE(rateUs().RequestRating());
}

TEST_F(RateUsTest, ThresholdsThatDoNotReadFallBack) {
  struct Case {
    const char* ini;
    int sessions;
    engine::text::Ticks span;
  };
  // The two settings fall back differently. A span that does not read becomes zero, not the 48
  // hours of a missing one, while "12abc" gives the default 3 and not 12. "1.12:00:00" is one day
  // and twelve hours, 24 + 12 = 36.
  const Case cases[] = {
      {"", 3, std::chrono::hours(48)},
      {"; String\nRateUs_MinTimespan = soon\n", 3, engine::text::Ticks::zero()},
      {"; String\nRateUs_MinTimespan = 1.12:00:00\n", 3, std::chrono::hours(36)},
      {"; Int32\nRateUs_MinSessions = 5\n", 5, std::chrono::hours(48)},
      {"; String\nRateUs_MinSessions = 12abc\n", 3, std::chrono::hours(48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    Managers::ResetForTests();
    WritePrefs(c.ini);
    Start();
    EXPECT_EQ(rateUs().MinimumSessions, c.sessions);
    EXPECT_EQ(rateUs().MinimumTimespan, c.span);
  }
}

TEST_F(RateUsTest, AStoredInstantThatDoesNotReadCountsAsAFirstStart) {
  // Without a readable instant the stored count has no start to be measured from, so the 7 is
  // dropped and the count becomes 1, not 8.
  prefs().SetString(Keys::LastRequest, "yesterday");
  prefs().SetInt(Keys::OpenCount, 7);
  Start();
  EXPECT_EQ(StoredLastRequest(), now);
  EXPECT_EQ(prefs().GetInt(Keys::OpenCount), 1);
}

TEST_F(RateUsTest, AtALevelStartThePromptShowsInTheNewlyLoadedScene) {
  engine::Runtime& runtime = engine::Runtime::Instance();
  runtime.SetBuildList({"Splash", "SeletorFasesMundial", "labFase04"});
  runtime.SetSceneFactory([](const std::string& name, int index) {
    auto scene = std::make_unique<engine::Scene>(name, index);
    // The panel exists in the level's scene and not in the selector, so a prompt that looked for
    // it before the load was done would find none.
    if (name == "labFase04") scene->CreateObject("RateUs").AddComponent<FakePanel>();
    return scene;
  });
  ASSERT_TRUE(runtime.LoadSceneNow("SeletorFasesMundial"));
  Start();
  StartsLater(2, 1.0);
  engine::CreateGameObject("Card")->AddComponent<LoadOnFrame>().level = "labFase04";
  Pump(3);
  ASSERT_EQ(runtime.activeScene().name(), "labFase04");
  auto panels = engine::FindObjectsOfType<FakePanel>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->shown, 1);
  // The level start that brought up the prompt must not ask for an interstitial as well.
  EXPECT_FALSE(ads().Requests().Contains("Interstitial.Show"));
}

}  // namespace
