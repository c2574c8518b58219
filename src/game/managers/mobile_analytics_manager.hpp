#pragma once
// The analytics service the registry creates for AnalyticsManager. For now
// it does nothing.

#include "game/managers/analytics_manager.hpp"

namespace Assets::Scripts::Managers {

class MobileAnalyticsManager : public AnalyticsManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
