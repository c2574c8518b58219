#pragma once
// A service that is never registered: asking the registry for it is a
// programming error.

#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class PlayerManager : public IManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
