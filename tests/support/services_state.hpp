#pragma once
// The process-wide state the services leave behind (the engine and its
// systems, the services' registry, the tweens, the project preferences, the
// game context, the stored preferences, the remote values), cleared so that
// the next test starts as in a fresh process. For every test binary that
// links the game's services; game_process.hpp adds what the whole game
// leaves besides.

#include "engine/core/runtime.hpp"
#include "engine/io/preferences_store.hpp"
#include "game/core/game_context.hpp"
#include "game/core/project_prefs.hpp"
#include "game/managers/managers.hpp"
#include "platform/remote_config/remote_config.hpp"
#include "tween/tween.hpp"

namespace test_support {

inline void ResetServicesState() {
  Assets::Scripts::Managers::Managers::ResetForTests();
  engine::Runtime::Reset();
  Tweening::Tween::ResetForTests();
  Assets::Scripts::Core::ProjectPrefs::ResetForTests();
  Assets::Scripts::Core::GameContext::ResetForTests();
  engine::io::PreferencesStore::ResetInstance();
  platform::RemoteConfig::Instance().Reset();
}

}  // namespace test_support
