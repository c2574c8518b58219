#pragma once
// Build-wide flags read by the menus and the level flow, and the world
// prefixes of the level scene names ("labFase01"). The flags are build
// settings: nothing in the game changes them after start, except
// MenuBoundaries, which the menu camera and the splash write.

#include <string>

namespace Assets::Scripts::Core {

// The menu state the selector scene's camera returns to.
enum class MenuBoundaries : int {
  MainMenu = 0,
  Movie = 1,
  WorldSelection = 2,
};

class GameContext {
 public:
  GameContext() = delete;

  static inline Core::MenuBoundaries MenuBoundaries = Core::MenuBoundaries::MainMenu;
  static inline bool ForceSplashScreen = false;
  static inline bool SugarMeterEnabled = true;
  static inline bool MenuConfigEnabled = true;
  static inline bool AchievementsEnabled = true;
  static inline bool QuitButtonEnabled = false;

  // 1 "lab", 2 "esgoto", 3 "aero"; any other world gives the empty text.
  static std::string GetWorldPrefix(int world);

  // Back to the start values (tests).
  static void ResetForTests();
};

}  // namespace Assets::Scripts::Core
