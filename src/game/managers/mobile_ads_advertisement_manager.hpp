#pragma once
// The advert service the registry creates for AdvertisementManager. For now
// it does nothing.

#include "game/managers/advertisement_manager.hpp"

namespace Assets::Scripts::Managers {

class MobileAdsAdvertisementManager : public AdvertisementManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
