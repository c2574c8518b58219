/*
 * Resets the six service instances one after another on the calling thread; RemoteConfig waits for
 * its worker, so the call can block until fetches in flight have ended.
 */
#include "platform/services.hpp"

#include "platform/ads/ads.hpp"
#include "platform/analytics/analytics.hpp"
#include "platform/game_services/game_services_platform.hpp"
#include "platform/localization/localization.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "platform/url_opener.hpp"

namespace platform {

void ResetAllServices() {
  RemoteConfig::Instance().Reset();
  Analytics::Instance().Reset();
  Ads::Instance().Reset();
  GameServicesPlatform::Instance().Reset();
  Localization::Instance().Reset();
  UrlOpener::Instance().Reset();
}

}  // namespace platform
