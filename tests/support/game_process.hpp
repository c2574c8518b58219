#pragma once
// The process-wide state a game run leaves behind (the engine and its
// systems, the services, the tweens, the stored preferences, the remote
// values, the HUD's back-key hook, the input overlay), cleared so that the
// next run starts as in a fresh process. For fixtures that start the whole
// game (app::GameApp).

#include "characters/input/input_controller.hpp"
#include "engine/core/runtime.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/core/game_context.hpp"
#include "game/core/project_prefs.hpp"
#include "game/managers/managers.hpp"
#include "hud/return_key_callback.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "tween/tween.hpp"

namespace test_support {

inline void ResetGameProcessState() {
  ReturnKeyCallback::Clear();
  InputController::OverlayRaycastHitPredicate = nullptr;
  Assets::Scripts::Managers::Managers::ResetForTests();
  engine::Runtime::Reset();
  Tweening::Tween::ResetForTests();
  Assets::Scripts::Core::ProjectPrefs::ResetForTests();
  Assets::Scripts::Core::GameContext::ResetForTests();
  engine::io::PreferencesStore::ResetInstance();
  platform::RemoteConfig::Instance().Reset();
}

}  // namespace test_support
