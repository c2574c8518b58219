#pragma once
// The outside services' stand-ins, each a process-wide instance:
//   platform::RemoteConfig::Instance()         remote configuration
//   platform::Analytics::Instance()            analytics
//   platform::Ads::Instance()                  adverts
//   platform::GameServicesPlatform::Instance() sign-in and achievements
//   platform::Localization::Instance()         languages and terms
//   platform::UrlOpener::Instance()            web and store pages
// ResetAllServices() returns every one to its first state (tests).

namespace platform {

void ResetAllServices();

}  // namespace platform
