/*
 * Maps world numbers to scene name prefixes and puts the static flags back to the values they are
 * declared with.
 */
#include "game/core/game_context.hpp"

namespace Assets::Scripts::Core {

std::string GameContext::GetWorldPrefix(int world) {
  switch (world) {
    case 1:
      return "lab";
    case 2:
      return "esgoto";
    case 3:
      return "aero";
    default:
      return {};
  }
}

void GameContext::ResetForTests() {
  // The enum is qualified because the static member of the same name hides it here.
  MenuBoundaries = Core::MenuBoundaries::MainMenu;
  ForceSplashScreen = false;
  SugarMeterEnabled = true;
  MenuConfigEnabled = true;
  AchievementsEnabled = true;
  QuitButtonEnabled = false;
}

}  // namespace Assets::Scripts::Core
