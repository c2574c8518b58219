#pragma once
// Decides when to ask the player to rate the game, and acts on the answer.
//
// Every application start is counted ("RateUs.OpenCount") and the first
// start, or the last "not now", is remembered ("RateUs.LastRequest"). Once
// the game has been started often enough and enough time has passed, the
// next level start that could show an advert shows the rate-us panel
// instead, one frame later in the new scene. "Sure" opens the store page,
// "not now" starts counting again, closing the panel ends the asking for
// good ("RateUs.WasRequestedToRateUs" stays set).
//
// The preferences store keeps 32-bit integers, floats and text: the instant
// is kept as the decimal text of its 64-bit binary form, the flag as the
// integer 1 (only whether it exists matters).

#include <cstdint>
#include <functional>

#include "engine/core/routine.hpp"
#include "engine/text/date_time.hpp"
#include "engine/text/time_span.hpp"
#include "game/managers/i_manager.hpp"
#include "game/model/rate_us_result.hpp"

namespace Assets::Scripts::Managers {

using Model::RateUsResult;

class RateUsManager : public IManager {
 public:
  struct Keys {
    static constexpr const char* MinimumSessions = "RateUs_MinSessions";
    static constexpr const char* MinimumTimeSpan = "RateUs_MinTimespan";
    static constexpr const char* LastRequest = "RateUs.LastRequest";
    static constexpr const char* OpenCount = "RateUs.OpenCount";
    static constexpr const char* WasRequestedToRateUs = "RateUs.WasRequestedToRateUs";
  };

  // The application's package identifier, whose store page "Sure" opens.
  static constexpr const char* StorePackageId = "org.tuxadruvqub.game";

  static constexpr int DefaultMinimumSessions = 3;
  static constexpr engine::text::Ticks DefaultMinimumTimespan = std::chrono::hours(48);

  int MinimumSessions = DefaultMinimumSessions;
  engine::text::Ticks MinimumTimespan = DefaultMinimumTimespan;

  // The clock, UTC (tests put their own).
  std::function<engine::text::DateTime()> Now = [] { return engine::text::DateTime::UtcNow(); };

  // Reads the thresholds and counts this application start.
  void Init() override;
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}

  // True when it has started the prompt (shown a frame later, if the new
  // scene has a panel), false otherwise.
  bool RequestRating();

  // The prompt: one frame later, the first active panel in the loaded
  // scenes is shown; without one nothing is stored.
  engine::Routine ShowRateUsPopup();

  const engine::text::DateTime& LastRequestTime() const { return lastRequest; }
  int OpenCount() const { return openCount; }

 private:
  void UpdateThresholds();
  void OnAnswer(RateUsResult result);
  void StoreLastRequest(const engine::text::DateTime& when);
  // Passes the answer on to the analytics service.
  void ReportAnswerToAnalytics(RateUsResult result);

  engine::text::DateTime lastRequest{};
  int openCount = 0;
};

}  // namespace Assets::Scripts::Managers
