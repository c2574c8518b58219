#pragma once
// The services fixture with the advertising and game-services stand-ins,
// the preferences store and the data directory all fresh and the test's
// own, a clock the rate-us service reads, and an analytics service that
// records the rate-us answers. Start() builds the registry (one
// application start); Restart() frees it and builds it again over the same
// preferences, as the next start of the game would.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/main_thread_dispatcher.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/data_directory.hpp"
#include "engine/io/preferences_store.hpp"
#include "engine/text/date_time.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/managers.hpp"
#include "game/managers/rate_us_manager.hpp"
#include "managers_test_fixture.hpp"
#include "platform/ads/ads.hpp"
#include "platform/game_services/game_services_platform.hpp"
#include "platform/url_opener.hpp"
#include "tween/tween.hpp"

namespace tdq_test {

class RecordingAnalytics : public Assets::Scripts::Managers::AnalyticsManager {
 public:
  explicit RecordingAnalytics(std::vector<Assets::Scripts::Model::RateUsResult>& answers) : answers_(answers) {}
  void NotifyRatingRequested(Assets::Scripts::Model::RateUsResult result) override { answers_.push_back(result); }

 private:
  std::vector<Assets::Scripts::Model::RateUsResult>& answers_;
};

class PlatformServicesTest : public ServicesTest {
 protected:
  using Managers = Assets::Scripts::Managers::Managers;
  using RateUsManager = Assets::Scripts::Managers::RateUsManager;
  static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

  void SetUp() override {
    Tweening::Tween::ResetForTests();
    ServicesTest::SetUp();
    engine::io::SetDataDirectory(root_ / "data");
    engine::io::PreferencesStore::ResetInstance();
    engine::MainThreadDispatcher::Instance().Clear();
    ads().Reset();
    games().Reset();
    games().LoadCatalogue(std::filesystem::path(TDQ_SOURCE_DIR) / "assets" / "game_services" / "achievements.json");
    platform::UrlOpener::Instance().Reset();
    now = engine::text::DateTime::UtcNow();
  }

  void TearDown() override {
    ads().WaitIdle();
    games().WaitIdle();
    ServicesTest::TearDown();
    engine::MainThreadDispatcher::Instance().Clear();
    ads().Reset();
    games().Reset();
    platform::UrlOpener::Instance().Reset();
    engine::io::PreferencesStore::ResetInstance();
    engine::io::ResetDataDirectory();
    Tweening::Tween::ResetForTests();
  }

  static platform::Ads& ads() { return platform::Ads::Instance(); }
  static platform::GameServicesPlatform& games() { return platform::GameServicesPlatform::Instance(); }
  static engine::io::PreferenceKeys prefs() { return engine::io::PreferencesStore::Instance().Plain(); }

  // One application start: the registry with the test's clock and
  // analytics recorder.
  void Start() {
    Managers::SetFactoryForTests<RateUsManager>([this] {
      auto service = std::make_unique<RateUsManager>();
      service->Now = [this] { return now; };
      return service;
    });
    Managers::SetFactoryForTests<Assets::Scripts::Managers::AnalyticsManager>(
        [this] { return std::make_unique<RecordingAnalytics>(answers); });
    if (beforeStart) beforeStart();
    Managers::RegisterManagers();
  }

  // The game quits and starts again: the services are new, the preferences
  // are what the last run left.
  void Restart() {
    ads().WaitIdle();
    games().WaitIdle();
    Managers::ResetForTests();
    engine::Runtime::Instance().Frame(1.0 / 60.0);
    engine::MainThreadDispatcher::Instance().Clear();
    Start();
  }

  // Lets the stand-ins answer, then runs frames (the first drains their
  // answers onto this thread).
  static void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ads().WaitIdle();
      games().WaitIdle();
      engine::Runtime::Instance().Frame(1.0 / 60.0);
    }
  }

  void AdvanceDays(double days) { now.ticks += static_cast<std::int64_t>(days * kTicksPerDay); }

  engine::text::DateTime now;
  std::vector<Assets::Scripts::Model::RateUsResult> answers;
  std::function<void()> beforeStart;
};

}  // namespace tdq_test
