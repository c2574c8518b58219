#pragma once
// A registered service that does nothing (kept for its place in the order).

#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class InteractionManager : public IManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
