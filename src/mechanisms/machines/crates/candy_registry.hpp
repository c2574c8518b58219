#pragma once
// What a candy registers with when it starts: the pause menu, which keeps
// the level's candies for its trophies and the end of the level. The menu
// implements this and is found through ControllerManager.GameMenu; the
// candies only know this interface, so they work in scenes without a menu.

class CandyController;

class ICandyRegistry {
 public:
  virtual ~ICandyRegistry() = default;
  virtual void RegisterCandy(CandyController& candy) = 0;
};
