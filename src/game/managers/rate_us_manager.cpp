#include "game/managers/rate_us_manager.hpp"

#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/managers/analytics_manager.hpp"
#include "game/managers/configs.hpp"
#include "game/managers/i_rate_us_panel.hpp"
#include "game/managers/managers.hpp"
#include "platform/url_opener.hpp"

namespace Assets::Scripts::Managers {
namespace {

using engine::text::DateTime;

engine::io::PreferenceKeys Prefs() { return engine::io::PreferencesStore::Instance().Plain(); }

// A stored instant that does not read back (edited by hand, written by
// something else) counts as missing.
std::optional<DateTime> ReadInstant(std::string_view key) {
  std::string text = Prefs().GetString(key);
  std::int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return DateTime::FromBinary(binary);
}

}  // namespace

void RateUsManager::Init() {
  Configs::Safe(true, [this] { UpdateThresholds(); });

  auto prefs = Prefs();
  if (prefs.HasKey(Keys::WasRequestedToRateUs)) return;

  std::optional<DateTime> stored = prefs.HasKey(Keys::LastRequest) ? ReadInstant(Keys::LastRequest) : std::nullopt;
  if (stored) {
    lastRequest = *stored;
    openCount = prefs.GetInt(Keys::OpenCount, 1) + 1;
  } else {
    // The first start (or an instant that no longer reads: counting starts
    // afresh rather than asking at once or never).
    StoreLastRequest(Now());
    openCount = 1;
  }
  prefs.SetInt(Keys::OpenCount, openCount);
}

void RateUsManager::UpdateThresholds() {
  // A configured value that is no number (a bad remote value) must not stop
  // the services from starting: the default stays.
  try {
    MinimumSessions = Configs::GetInt(Keys::MinimumSessions, DefaultMinimumSessions);
  } catch (const std::exception& error) {
    engine::log::Warning("RateUsManager: {} is not a number ({}); {} is used", Keys::MinimumSessions, error.what(),
                         DefaultMinimumSessions);
    MinimumSessions = DefaultMinimumSessions;
  }
  std::string span = Configs::GetString(Keys::MinimumTimeSpan, engine::text::FormatTimeSpan(DefaultMinimumTimespan));
  MinimumTimespan = engine::text::ParseTimeSpan(span).value_or(engine::text::Ticks::zero());
}

bool RateUsManager::RequestRating() {
  if (Prefs().HasKey(Keys::WasRequestedToRateUs) || openCount < MinimumSessions) return false;
  if (engine::text::Ticks(Now().ticks - lastRequest.ticks) < MinimumTimespan) return false;
  Managers::Coroutine(ShowRateUsPopup());
  return true;
}

engine::Routine RateUsManager::ShowRateUsPopup() {
  // By the next frame the scene whose loading asked is the one running.
  co_await engine::WaitFrames(1);
  // A second request in the same frame finds the first prompt open.
  if (Prefs().HasKey(Keys::WasRequestedToRateUs)) co_return;
  auto panels = engine::FindObjectsOfType<IRateUsPanel>();
  if (panels.empty()) co_return;
  Prefs().SetInt(Keys::WasRequestedToRateUs, 1);
  // One answer per prompt: a panel that reports twice (a double tap) does
  // not count twice.
  auto answered = std::make_shared<bool>(false);
  panels.front()->ShowPanel([this, answered](RateUsResult result) {
    if (*answered) return;
    *answered = true;
    OnAnswer(result);
  });
}

void RateUsManager::OnAnswer(RateUsResult result) {
  ReportAnswerToAnalytics(result);
  switch (result) {
    case RateUsResult::NotNow:
      Prefs().DeleteKey(Keys::WasRequestedToRateUs);
      StoreLastRequest(Now());
      openCount = 1;
      Prefs().SetInt(Keys::OpenCount, openCount);
      break;
    case RateUsResult::Sure:
      platform::UrlOpener::Instance().OpenStorePage(StorePackageId);
      break;
    case RateUsResult::Cancel:
      break;
  }
}

void RateUsManager::ReportAnswerToAnalytics(RateUsResult result) {
  Managers::Get<AnalyticsManager>().NotifyRatingRequested(result);
}

void RateUsManager::StoreLastRequest(const DateTime& when) {
  lastRequest = when;
  Prefs().SetString(Keys::LastRequest, std::to_string(when.ToBinary()));
}

}  // namespace Assets::Scripts::Managers
