#pragma once
// The advert service, looked up under this type (the registry creates a
// MobileAdsAdvertisementManager for it). For now it does nothing.

#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class AdvertisementManager : public IManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
