#pragma once
// A service that is never registered: asking the registry for it is a
// programming error. Its operations do nothing.

#include "game/managers/i_manager.hpp"

namespace Assets::Scripts::Managers {

class CharactersManager : public IManager {
 public:
  void Init() override {}
  void FixedUpdate() override {}
  void ApplicationPause() override {}
  void ApplicationQuit() override {}
  void MoveTo() {}
};

}  // namespace Assets::Scripts::Managers
