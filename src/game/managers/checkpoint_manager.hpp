#pragma once
// One in-memory checkpoint per loaded level. For now it only holds its
// place in the registration order.

#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class CheckpointManager : public IManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
};

}  // namespace Assets::Scripts::Managers
