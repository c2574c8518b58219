/*
 * Checks that remote values pass through two steps: a fetch brings them in on a worker thread, and
 * ActivateFetched then puts them over the defaults. The answers come from remote_config.json in
 * the test's data folder, or from scripts queued by the test, which go first. Callbacks run off
 * the main thread, so a test calls WaitIdle before it looks at what they wrote. Failed fetches
 * must leave the defaults readable and nothing to activate.
 */
#include "platform/remote_config/remote_config.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/main_thread_dispatcher.hpp"
#include "service_fixture.hpp"

namespace platform {
namespace {

class RemoteConfigTest : public ServiceTest {
 protected:
  RemoteConfig& rc = RemoteConfig::Instance();

  // Fetches and waits for the answer; returns it with the thread it came on.
  std::pair<FetchResult, std::thread::id> FetchAndWait(std::chrono::seconds cache = std::chrono::seconds(0)) {
    // Written by the callback on the worker thread and read here after WaitIdle. Returning before
    // that would leave the callback with references to dead locals.
    std::optional<FetchResult> result;
    std::thread::id thread;
    rc.Fetch(cache, [&](const FetchResult& r) {
      result = r;
      thread = std::this_thread::get_id();
    });
    rc.WaitIdle();
    EXPECT_TRUE(result.has_value());
    // If the callback never ran, the check above has already recorded the failure; the default
    // result keeps the caller from reading an empty optional.
    return {result.value_or(FetchResult{}), thread};
  }
  void WriteValues(const std::string& json) { std::ofstream(dir() / "remote_config.json") << json; }
};

TEST_F(RemoteConfigTest, DefaultsAreKeptAsInvariantTexts) {
  // Defaults of different types are read back as text: 1000 as "1000", true as "True" with a
  // capital, 0.5f as "0.5".
  rc.SetDefaults({{"UnlockLevel", 1000}, {"RateUs_MinTimespan", "2.00:00:00"}, {"Flag", true}, {"Ratio", 0.5f}});
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "1000");
  EXPECT_EQ(rc.GetValue("RateUs_MinTimespan"), "2.00:00:00");
  EXPECT_EQ(rc.GetValue("Flag"), "True");
  EXPECT_EQ(rc.GetValue("Ratio"), "0.5");
  EXPECT_EQ(rc.GetValue("Unknown"), std::nullopt);
  // GetString turns an unknown key into an empty text; GetValue is the one that tells unknown from
  // empty.
  EXPECT_EQ(rc.GetString("Unknown"), "");
  // The keys come back sorted, not in the order in which they were set.
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"Flag", "RateUs_MinTimespan", "Ratio", "UnlockLevel"}));
}

TEST_F(RemoteConfigTest, FetchedValuesFromTheFileCountOnceActivated) {
  rc.SetDefaults({{"UnlockLevel", 1000}});
  WriteValues(R"({"UnlockLevel": 900, "Candy_Banana": 250, "Scale": 0.25, "Enabled": false, "Name": "x"})");
  auto [result, thread] = FetchAndWait();
  EXPECT_EQ(result.status, FetchStatus::Success);
  EXPECT_NE(thread, main_thread);
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "1000");  // fetched, not yet active
  EXPECT_TRUE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "900");
  EXPECT_EQ(rc.GetValue("Candy_Banana"), "250");
  EXPECT_EQ(rc.GetValue("Scale"), "0.25");
  // A fetched boolean keeps its JSON spelling, "false", unlike a default, which reads "True". Code
  // that compares these texts meets both forms.
  EXPECT_EQ(rc.GetValue("Enabled"), "false");
  // Defaults and active values are merged: UnlockLevel is in both and is listed once.
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"Candy_Banana", "Enabled", "Name", "Scale", "UnlockLevel"}));
  EXPECT_FALSE(rc.ActivateFetched());  // nothing new since
  EXPECT_TRUE(rc.Requests().Contains("Fetch cache=0s"));
  EXPECT_TRUE(rc.Requests().Contains("Activate"));
}

TEST_F(RemoteConfigTest, TheContinuationReachesTheMainThreadThroughTheDispatcher) {
  // Atomic because the worker writes it. ran_on needs no such care, as it is written inside Drain,
  // on the main thread.
  std::atomic<bool> on_worker{false};
  std::optional<std::thread::id> ran_on;
  rc.Fetch(std::chrono::seconds(0), [&](const FetchResult&) {
    on_worker = rc.IsWorkerThread();
    engine::MainThreadDispatcher::Instance().Enqueue([&] { ran_on = std::this_thread::get_id(); });
  });
  rc.WaitIdle();
  EXPECT_TRUE(on_worker);
  // The fetch is over, but its continuation is still queued: nothing runs on the main thread until
  // Drain is called.
  EXPECT_FALSE(ran_on);
  engine::MainThreadDispatcher::Instance().Drain();
  EXPECT_EQ(ran_on, main_thread);
}

TEST_F(RemoteConfigTest, WithoutAValuesFileAFetchFindsNothingNew) {
  rc.SetDefaults({{"UnlockWorld", 1500}});
  auto [result, thread] = FetchAndWait();
  EXPECT_EQ(result.status, FetchStatus::Success);
  // A missing file counts as a successful fetch without values, so there is something to activate,
  // and it leaves the default of 1500 in place.
  EXPECT_TRUE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockWorld"), "1500");
}

TEST_F(RemoteConfigTest, AMalformedValuesFileFailsTheFetch) {
  rc.SetDefaults({{"UnlockLevel", 1000}});
  WriteValues("{ not json");
  auto [result, thread] = FetchAndWait();
  EXPECT_TRUE(result.IsFaulted());
  EXPECT_NE(result.error.find("remote_config.json"), std::string::npos);
  // The failed fetch left nothing to activate.
  EXPECT_FALSE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "1000");
}

// Values files that would overrun the service thread's stack or memory, or
// never end: the fetch fails with a message and the defaults stay.
TEST_F(RemoteConfigTest, AValuesFileTooDeepTooLargeOrNoFileAtAllFailsTheFetch) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
  };
  const Case cases[] = {
      {"100,000 deep",
       [](const std::filesystem::path& f) {
         std::ofstream(f) << R"({"UnlockLevel": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
       },
       "nested deeper than"},
      {"too large",
       [](const std::filesystem::path& f) {
         std::ofstream(f) << "{";
         // Grows the file to 64 << 20 = 67,108,864 bytes without writing them out; the added part
         // reads as zeros.
         std::filesystem::resize_file(f, std::size_t{64} << 20);
       },
       "larger than"},
      {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
  };
  rc.SetDefaults({{"UnlockLevel", 1000}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = dir() / "remote_config.json";
    // The path must be free, since mkfifo fails on a name that exists, such as the large file of
    // the case before.
    std::filesystem::remove(file);
    c.make(file);
    auto [result, thread] = FetchAndWait();
    EXPECT_TRUE(result.IsFaulted());
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    EXPECT_EQ(rc.GetValue("UnlockLevel"), "1000");
  }
}

// Scripts are used in the order they were queued, one for each fetch. The values file holds 1
// throughout, so reading 900 shows that the script answered, and reading 1 afterwards shows that
// the queue is empty.
TEST_F(RemoteConfigTest, ScriptedOutcomes) {
  rc.SetValuesFile(dir() / "elsewhere.json");
  std::ofstream(dir() / "elsewhere.json") << R"({"UnlockLevel": 1})";
  rc.ScriptFetch(FetchScript{.fail = true, .error = "offline"});
  rc.ScriptFetch(FetchScript{.cancel = true});
  rc.ScriptFetch(FetchScript{.values = {{"UnlockLevel", "900"}}});

  auto [failed, t1] = FetchAndWait();
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_EQ(failed.error, "offline");
  auto [cancelled, t2] = FetchAndWait();
  EXPECT_TRUE(cancelled.IsCanceled());
  auto [scripted, t3] = FetchAndWait();
  EXPECT_EQ(scripted.status, FetchStatus::Success);
  ASSERT_TRUE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "900");
  // Scripts used up: the values file answers again.
  FetchAndWait();
  ASSERT_TRUE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "1");
  for (std::thread::id t : {t1, t2, t3}) EXPECT_NE(t, main_thread);
}

TEST_F(RemoteConfigTest, AHeldFetchCompletesOnlyWhenReleased) {
  rc.ScriptFetch(FetchScript{.values = {{"k", "v"}}, .hold = true});
  std::atomic<bool> done{false};
  rc.Fetch(std::chrono::seconds(0), [&](const FetchResult&) { done = true; });
  EXPECT_FALSE(done);  // the worker waits for the release
  EXPECT_FALSE(rc.ActivateFetched());
  // Has to come before WaitIdle, because a held fetch stays unfinished until it is released.
  rc.ReleaseHeldFetch();
  rc.WaitIdle();
  EXPECT_TRUE(done);
  EXPECT_TRUE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("k"), "v");
}

TEST_F(RemoteConfigTest, ACachedFetchDoesNotAskAgain) {
  WriteValues(R"({"UnlockLevel": 900})");
  FetchAndWait();
  ASSERT_TRUE(rc.ActivateFetched());
  WriteValues(R"({"UnlockLevel": 800})");
  // The answer fetched a moment ago is well within 3600 seconds, so the fetch succeeds without
  // reading the file: the new 800 is not seen, nothing waits to be activated, and 900 stays.
  auto [cached, t] = FetchAndWait(std::chrono::seconds(3600));
  EXPECT_EQ(cached.status, FetchStatus::Success);
  EXPECT_FALSE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "900");
  FetchAndWait(std::chrono::seconds(0));  // zero: always ask
  ASSERT_TRUE(rc.ActivateFetched());
  EXPECT_EQ(rc.GetValue("UnlockLevel"), "800");
}

}  // namespace
}  // namespace platform
