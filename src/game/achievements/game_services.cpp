/*
 * Drives the platform's sign-in and sign-out and announces the results through two shared events.
 * Setup prepares the platform and ends in Connect; work that needs a signed-in player goes through
 * ValidateConnection, as ShowAchievementsUI does.
 */
#include "game/achievements/game_services.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "platform/game_services/game_services_platform.hpp"

namespace Assets::Scripts::Achievements {
namespace {

platform::GameServicesPlatform& Platform() { return platform::GameServicesPlatform::Instance(); }

}  // namespace

// The event is built at the first call, so handlers can subscribe before Setup has run.
engine::Event<>& GameServices::ServicesConnected() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& GameServices::ServicesDisconnected() {
  static engine::Event<> event;
  return event;
}

void GameServices::Setup(std::function<void(bool)> /*callback*/) {
  Platform().CreateMainThreadDispatcher();
  Platform().Initialize();
  Platform().SetDebugLog(true);
  Platform().Activate();
  Connect(true);
}

void GameServices::Connect(bool silent) {
  engine::log::Info("Connecting");
  Platform().Authenticate(silent, [](bool success) {
    engine::log::Info("Connected {}", success ? "True" : "False");
    if (success) ServicesConnected().Invoke();
  });
}

void GameServices::Disconnect() {
  engine::log::Info("Disconnecting");
  Platform().SignOut();
  // Raised at each call, without checking that a player was signed in.
  ServicesDisconnected().Invoke();
}

bool GameServices::IsConnected() { return Platform().IsAuthenticated(); }

void GameServices::ShowAchievementsUI() {
  ValidateConnection([] { Platform().ShowAchievementsUI(); });
}

void GameServices::ValidateConnection(std::function<void()> callback) {
  if (IsConnected()) {
    if (callback) callback();
    return;
  }
  // The handler owns the callback, since the answer may come after this method has returned. An
  // empty callback is allowed and leaves just the sign-in.
  Platform().Authenticate(true, [callback = std::move(callback)](bool success) {
    if (!success) return;
    ServicesConnected().Invoke();
    if (callback) callback();
  });
}

}  // namespace Assets::Scripts::Achievements
