#pragma once
// The game's face of the game-services platform: set-up, sign-in (silent at
// start, by hand from the settings drawer) and sign-out.

#include <functional>

#include "engine/core/event.hpp"

namespace Assets::Scripts::Achievements {

class GameServices {
 public:
  // Raised after a successful sign-in / after a sign-out. The platform
  // answers on the main thread, so handlers run there.
  static engine::Event<>& ServicesConnected();
  static engine::Event<>& ServicesDisconnected();

  // Sets the platform up and signs in silently. The callback is not used.
  static void Setup(std::function<void(bool)> callback = {});
  static void Connect(bool silent);
  static void Disconnect();
  static bool IsConnected();
  static void ShowAchievementsUI();
  // Signed in: runs the callback at once; otherwise signs in silently and
  // runs it after a success (nothing on a failure).
  static void ValidateConnection(std::function<void()> callback);
};

}  // namespace Assets::Scripts::Achievements
