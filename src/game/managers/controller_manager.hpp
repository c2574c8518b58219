#pragma once
// The cached look-up of the scene's controllers and HUD parts. For now it
// only holds its place in the registration order.

#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class ControllerManager : public IManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
