#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/core/value.hpp"
#include "game/managers/config_manager.hpp"
#include "game/managers/configs.hpp"
#include "game/managers/managers.hpp"
#include "managers_test_fixture.hpp"

namespace {

using namespace Assets::Scripts::Managers;
using tdq_test::ServicesTest;

class ConfigTest : public ServicesTest {
 protected:
  // Keeps the fetch on the worker until FinishFetch.
  void HoldFetch(platform::FetchScript script = {}) {
    script.hold = true;
    remote().ScriptFetch(std::move(script));
  }
  void FinishHeldFetch() {
    remote().ReleaseHeldFetch();
    FinishFetch();
  }
  ConfigManager& config() { return Managers::Get<ConfigManager>(); }
};

TEST_F(ConfigTest, RemoteValueOverIniOverCallerDefault) {
  // No entry anywhere: the caller's default.
  WritePrefs("; Int32\nUnlockWorld = 1500\n");
  HoldFetch();
  EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 1000);
  FinishHeldFetch();
  EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 1000);

  // An INI entry, before and after a fetch that brought nothing for it.
  Managers::ResetForTests();
  WritePrefs("; Int32\nUnlockLevel = 800\n");
  HoldFetch();
  EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 800);
  FinishHeldFetch();
  EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 800);

  // A fetched value counts once the fetch has ended and it is activated.
  Managers::ResetForTests();
  platform::FetchScript script;
  script.values = {{"UnlockLevel", "900"}, {"Candy_Cake", "777"}};
  HoldFetch(script);
  EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 800);
  FinishHeldFetch();
  EXPECT_EQ(Configs::GetInt("UnlockLevel", 1000), 900);
  EXPECT_EQ(Configs::GetInt("Candy_Cake", 0), 777);  // only remote
  EXPECT_TRUE(remote().Requests().Contains("Fetch cache=0s"));
}

TEST_F(ConfigTest, TypedGettersReadRemoteTextsAndRejectWhatDoesNotRead) {
  WritePrefs(
      "; Boolean\nAdsEnabled = False\n"
      "; Single\nSpeed = 0.5\n"
      "; String\nBanner = Hello\\nWorld\n");
  platform::FetchScript script;
  script.values = {{"AdsEnabled", "true"}, {"Broken", "12abc"}, {"Motto", "a\\r\\nb"}};
  HoldFetch(script);
  // Before the fetch: the INI values, through the remote defaults.
  EXPECT_FALSE(Configs::GetBool("AdsEnabled", true));
  EXPECT_FLOAT_EQ(Configs::GetFloat("Speed", 0), 0.5f);
  EXPECT_EQ(Configs::GetString("Banner", ""), "Hello\nWorld");
  FinishHeldFetch();
  EXPECT_TRUE(Configs::GetBool("AdsEnabled", false));
  EXPECT_EQ(Configs::GetString("Motto", ""), "a\r\nb");
  EXPECT_EQ(Configs::GetString("Absent", "x\\ny"), "x\ny");
  EXPECT_THROW(Configs::GetInt("Broken", 0), engine::FormatError);
  EXPECT_THROW(Configs::GetBool("Broken", false), engine::FormatError);
}

TEST_F(ConfigTest, SafeBeforeAndAfterTheFetch) {
  HoldFetch();
  // Services queue their own updates while the registry starts (rate-us).
  const std::size_t queuedByServices = config().QueuedCallbackCount();
  std::vector<std::string> calls;
  Configs::Safe(true, [&] { calls.push_back("redundant"); });
  Configs::Safe(false, [&] { calls.push_back("waiting"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"redundant"}));
  EXPECT_EQ(config().QueuedCallbackCount(), queuedByServices + 2u);

  // The fetch ends on the worker; nothing runs until the main thread
  // drains its dispatcher.
  remote().ReleaseHeldFetch();
  remote().WaitIdle();
  EXPECT_FALSE(config().IsInitialized());
  EXPECT_EQ(calls.size(), 1u);
  engine::Runtime::Instance().Frame(1.0 / 60.0);
  EXPECT_TRUE(config().IsInitialized());
  EXPECT_EQ(calls, (std::vector<std::string>{"redundant", "redundant", "waiting"}));
  EXPECT_EQ(config().QueuedCallbackCount(), 0u);

  calls.clear();
  Configs::Safe(true, [&] { calls.push_back("after, redundant"); });
  Configs::Safe(false, [&] { calls.push_back("after"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"after, redundant", "after"}));
  engine::Runtime::Instance().Frame(1.0 / 60.0);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ConfigTest, QueuedWorkRunsOnTheMainThreadAndSeesTheFetchedValues) {
  platform::FetchScript script;
  script.values = {{"RateUs_MinSessions", "7"}};
  HoldFetch(script);
  std::thread::id ranOn;
  int seen = 0;
  Configs::Safe(false, [&] {
    ranOn = std::this_thread::get_id();
    seen = Configs::GetInt("RateUs_MinSessions", 3);
    // Work handed over from inside the queue runs at once, not into it.
    Configs::Safe(false, [&] { ++seen; });
  });
  FinishHeldFetch();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(seen, 8);
}

TEST_F(ConfigTest, AFailedOrCancelledFetchStillRunsTheQueuedWorkWithTheDefaults) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "failed");
    Managers::ResetForTests();
    WritePrefs("; Int32\nUnlockLevel = 800\n");
    platform::FetchScript script;
    script.fail = !cancel;
    script.cancel = cancel;
    script.values = {{"UnlockLevel", "900"}};
    HoldFetch(script);
    int value = 0;
    Configs::Safe(false, [&] { value = Configs::GetInt("UnlockLevel", 1000); });
    engine::log::Capture capture;
    FinishHeldFetch();
    EXPECT_TRUE(config().IsInitialized());
    EXPECT_EQ(value, 800);
    // Not reported (the game services' silent sign-in answers in the same
    // frame and says so; that line is not the fetch's).
    for (const auto& entry : capture.entries()) EXPECT_TRUE(entry.text.starts_with("Connected ")) << entry.text;
  }
}

TEST_F(ConfigTest, OneFailingPieceOfQueuedWorkDoesNotStopTheOthers) {
  HoldFetch();
  std::vector<int> ran;
  Configs::Safe(false, [&] { ran.push_back(1); });
  Configs::Safe(false, [&] {
    ran.push_back(2);
    throw std::runtime_error("thresholds out of range");
  });
  Configs::Safe(false, [&] { ran.push_back(3); });
  engine::log::Capture capture;
  FinishHeldFetch();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(config().QueuedCallbackCount(), 0u);
  EXPECT_TRUE(capture.Contains("thresholds out of range"));
}

TEST_F(ConfigTest, ACompletionArrivingAfterTheServiceIsGoneIsDropped) {
  HoldFetch();
  int ran = 0;
  Configs::Safe(false, [&] { ++ran; });
  Managers::ResetForTests();  // frees the service while its fetch is out
  remote().ReleaseHeldFetch();
  remote().WaitIdle();
  engine::MainThreadDispatcher::Instance().Drain();
  EXPECT_EQ(ran, 0);
}

}  // namespace
