#pragma once
// The process-wide state a game run leaves behind: the services' state
// (services_state.hpp), the HUD's back-key hook and the input overlay,
// cleared so that the next run starts as in a fresh process. For fixtures
// that start the whole game (app::GameApp) or its levels.

#include "characters/input/input_controller.hpp"
#include "hud/return_key_callback.hpp"
#include "services_state.hpp"

namespace test_support {

inline void ResetGameProcessState() {
  ReturnKeyCallback::Clear();
  InputController::OverlayRaycastHitPredicate = nullptr;
  ResetServicesState();
}

}  // namespace test_support
